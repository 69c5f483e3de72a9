// Prefabs by their path under the content folder, each read and checked once
// and kept for the life of the library (so scene data may hold plain pointers
// to them). Paths that could leave the content folder are refused.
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

// A prefab read from a document with one root object.
class DocumentPrefab final : public Prefab {
public:
    explicit DocumentPrefab(std::string path);
    ~DocumentPrefab() override;
    GameObject& Build(Scene& scene, Transform* parent) const override;
    const std::string& name() const override { return path_; }
    // The checked document; none while it is still being read.
    const Document* document() const { return doc_.get(); }

private:
    friend class PrefabLibrary;
    std::string path_;
    std::unique_ptr<Document> doc_;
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
    const DocumentPrefab* Find(std::string_view path, bool inPlace, std::string& problem);

    const ContentFiles& files() const { return files_; }
    const ComponentRegistry& registry() const { return registry_; }

private:
    const ContentFiles& files_;
    const ComponentRegistry& registry_;
    std::map<std::string, std::unique_ptr<DocumentPrefab>, std::less<>> cache_;
    std::vector<std::string> reading_;  // paths added since the outermost Find began
    int depth_ = 0;
};

// How content paths are shown in messages: "content/" + path.
std::string ShownPath(std::string_view path);

}  // namespace bloom
