#include "PrefabLibrary.h"

#include "DataError.h"
#include "Document.h"

namespace bloom {

std::string ShownPath(std::string_view path) { return "content/" + std::string(path); }

DocumentPrefab::DocumentPrefab(std::string path) : path_(std::move(path)) {}

DocumentPrefab::~DocumentPrefab() = default;

GameObject& DocumentPrefab::Build(Scene& scene, Transform* parent) const { return *doc_->Build(scene, parent)[0]; }

PrefabLibrary::PrefabLibrary(const ContentFiles& files, const ComponentRegistry& registry)
    : files_(files), registry_(registry) {}

PrefabLibrary::~PrefabLibrary() = default;

const Prefab& PrefabLibrary::Get(std::string_view path) {
    std::string problem;
    const DocumentPrefab* p = Find(path, true, problem);
    if (!p) throw DataError(problem);
    return *p;
}

const DocumentPrefab* PrefabLibrary::Find(std::string_view path, bool inPlace, std::string& problem) {
    if (!IsContentPath(path)) {
        problem = "\"" + std::string(path) + "\" is not a path inside the content folder";
        return nullptr;
    }
    if (auto it = cache_.find(path); it != cache_.end()) {
        if (inPlace && !it->second->document()) {
            problem = "prefab \"" + std::string(path) + "\" contains itself";
            return nullptr;
        }
        return it->second.get();
    }
    // Each prefab read inside another is read on the stack of the one that names it.
    if (depth_ >= kMaxPrefabDepth) {
        problem = "prefab \"" + std::string(path) + "\" is nested more than " + std::to_string(kMaxPrefabDepth) +
                  " prefabs deep";
        return nullptr;
    }
    std::optional<std::string> text = files_.Read(path);
    if (!text) {
        problem = "no content file \"" + ShownPath(path) + "\"";
        return nullptr;
    }
    DocumentPrefab& entry =
        *cache_.emplace(std::string(path), std::make_unique<DocumentPrefab>(std::string(path))).first->second;
    reading_.emplace_back(path);
    ++depth_;
    try {
        entry.doc_ = std::make_unique<Document>(std::string(path), *text, Document::Kind::Prefab, *this);
    } catch (...) {
        // Prefabs read for a document that failed may point at it: drop them all.
        if (--depth_ == 0) {
            for (const std::string& p : reading_) cache_.erase(p);
            reading_.clear();
        }
        throw;
    }
    if (--depth_ == 0) reading_.clear();
    return &entry;
}

}  // namespace bloom
