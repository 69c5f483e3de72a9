// Prefabs and scenes by their path under the content folder, each read and
// checked once and kept for the life of the library (so scene data may hold
// plain pointers to them). Paths that could leave the content folder are
// refused. A prefab named by a read-on-use field (the level templates, of
// which a run plays one) waits unread until it is first built or asked for.
// Each read keeps the text it was read from, so that whoever shares a library
// between runs can tell whether the files still say the same.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../platform/ContentFiles.h"
#include "../scene/Prefab.h"
#include "ComponentRegistry.h"

namespace bloom {

class Document;
class PrefabLibrary;

// A prefab read from a document with one root object.
class DocumentPrefab final : public Prefab {
public:
    DocumentPrefab(std::string path, PrefabLibrary& library);
    ~DocumentPrefab() override;
    // Reads the document first when it waits unread; throws DataError when it is bad.
    GameObject& Build(Scene& scene, Transform* parent) const override;
    const std::string& name() const override { return path_; }
    // The checked document; none while it is still being read or waits unread.
    const Document* document() const { return doc_.get(); }

private:
    friend class PrefabLibrary;
    enum class State { Unread, Reading, Read };
    std::string path_;
    PrefabLibrary& library_;
    std::unique_ptr<Document> doc_;
    std::string text_;  // what the document was read from
    State state_ = State::Reading;
};

class PrefabLibrary {
public:
    // Prefabs a document may reach through prefabs inside prefabs (in place or
    // as fields) before the innermost is refused; the shipped content needs 4.
    static constexpr int kMaxPrefabDepth = 16;

    // Both must outlive the library.
    PrefabLibrary(const ContentFiles& files, const ComponentRegistry& registry);
    ~PrefabLibrary();
    PrefabLibrary(const PrefabLibrary&) = delete;
    PrefabLibrary& operator=(const PrefabLibrary&) = delete;

    // The prefab at `path` (e.g. "prefabs/flower.json"), read and checked on
    // first use. Throws DataError when it is not a content path, is missing or
    // its document is bad.
    const Prefab& Get(std::string_view path);
    // As Get, but a path that is refused or names no file gives none and says
    // why in `problem` (bad documents still throw). `inPlace`: the caller builds
    // it inside a document being read, so a prefab still being read is a cycle;
    // otherwise (a prefab field) it may be returned before it is fully read.
    // A prefab waiting unread is read now.
    const DocumentPrefab* Find(std::string_view path, bool inPlace, std::string& problem);
    // As Find for a read-on-use field: only checks that the file is there; the
    // prefab is read when first built (or found by Find or Get).
    const DocumentPrefab* FindOnUse(std::string_view path, std::string& problem);
    // The scene document at `path` (e.g. "scenes/Game.json"), read and checked
    // on first use. Throws DataError when it is not a content path, is missing
    // or bad; a bad one is not kept, so the next call reads it again.
    const Document& SceneDocument(std::string_view path);

    // Whether the files still say what this library read from them: each read
    // one has the same text, and each waiting unread is still there. A library
    // for which this holds gives what a fresh one would.
    bool Unchanged() const;

    const ContentFiles& files() const { return files_; }
    const ComponentRegistry& registry() const { return registry_; }

private:
    // Reads and checks the document of `entry`, which has none yet.
    void Read(DocumentPrefab& entry);
    // Whether `path` names a content path; says why not in `problem`.
    static bool Allowed(std::string_view path, std::string& problem);

    const ContentFiles& files_;
    const ComponentRegistry& registry_;
    std::map<std::string, std::unique_ptr<DocumentPrefab>, std::less<>> cache_;
    struct SceneEntry {
        std::string text;
        std::unique_ptr<Document> doc;
    };
    std::map<std::string, SceneEntry, std::less<>> scenes_;
    // Since the outermost read began: the paths added, and the prefabs kept
    // from before that were read in it. When it fails, the first go and the
    // others wait unread again, so that nothing kept points at a dropped one.
    std::vector<std::string> added_;
    std::vector<DocumentPrefab*> readIn_;
    int depth_ = 0;
};

// How content paths are shown in messages: "content/" + path.
std::string ShownPath(std::string_view path);

}  // namespace bloom
