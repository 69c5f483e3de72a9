// The content a game session plays from: the component types, the files of
// one content folder and the plans read from them. A process that plays many
// sessions (the bench, a balance worker, the tests) shares one between them,
// so each scene, prefab and level is read and checked once, not per session.
#pragma once
#include <memory>
#include <string>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/platform/ContentFiles.h"

namespace bloom::app {

class SharedContent {
public:
    // The content of `folder` for a new session: the one last given for that
    // folder while every file it read still has the text it was read from
    // (and every file it waits to read is still there), else a fresh one that
    // reads everything anew. Plans are only kept once read and checked, so a
    // bad file is reported by each session that reads it. One thread: the game
    // starts none, and the balance tool spreads its runs over processes.
    static std::shared_ptr<SharedContent> Of(const std::string& folder);

    explicit SharedContent(const std::string& folder);
    SharedContent(const SharedContent&) = delete;
    SharedContent& operator=(const SharedContent&) = delete;

    const ComponentRegistry& registry() const { return registry_; }
    PrefabLibrary& library() { return library_; }

private:
    ComponentRegistry registry_;
    DiskContentFiles files_;
    PrefabLibrary library_;
};

}  // namespace bloom::app
