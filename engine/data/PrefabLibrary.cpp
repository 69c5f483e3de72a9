/*
 * Loads prefab and scene documents by content path and caches them. A prefab entry goes from
 * Unread or new through Reading to Read, and reading one may call back into the library for the
 * prefabs it names, so Read can be running several times at once on the stack. The depth counter
 * and the two rollback lists are shared by those nested reads and settled only when the outermost
 * one ends.
 */
#include "PrefabLibrary.h"

#include "DataError.h"
#include "Document.h"

namespace bloom {

std::string ShownPath(std::string_view path) { return "content/" + std::string(path); }

DocumentPrefab::DocumentPrefab(std::string path, PrefabLibrary& library)
    : path_(std::move(path)), library_(library) {}

// Defined here because the header only declares Document, and destroying the unique_ptr needs the
// full type.
DocumentPrefab::~DocumentPrefab() = default;

GameObject& DocumentPrefab::Build(Scene& scene, Transform* parent) const {
    // Get finds this same entry in the cache by its path and fills doc_, or throws, so the line
    // below has a document. Building while the entry is still being read throws the cycle error.
    if (!doc_) library_.Get(path_);
    return doc_->BuildRoot(scene, parent);
}

PrefabLibrary::PrefabLibrary(const ContentFiles& files, const ComponentRegistry& registry)
    : files_(files), registry_(registry) {}

PrefabLibrary::~PrefabLibrary() = default;

const Prefab& PrefabLibrary::Get(std::string_view path) {
    std::string problem;
    // Asking in place means that a prefab still being read is refused, not returned without its
    // document.
    const DocumentPrefab* p = Find(path, true, problem);
    if (!p) throw DataError(problem);
    return *p;
}

bool PrefabLibrary::Allowed(std::string_view path, std::string& problem) {
    if (IsContentPath(path)) return true;
    problem = "\"" + std::string(path) + "\" is not a path inside the content folder";
    return false;
}

const DocumentPrefab* PrefabLibrary::Find(std::string_view path, bool inPlace, std::string& problem) {
    if (!Allowed(path, problem)) return nullptr;
    // Each prefab read inside another is read on the stack of the one that names it.
    auto tooDeep = [&] {
        // The outermost read starts at depth 0, so sixteen reads can be under way at once and a
        // seventeenth is refused.
        if (depth_ < kMaxPrefabDepth) return false;
        problem = "prefab \"" + std::string(path) + "\" is nested more than " + std::to_string(kMaxPrefabDepth) +
                  " prefabs deep";
        return true;
    };
    if (auto it = cache_.find(path); it != cache_.end()) {
        DocumentPrefab& entry = *it->second;
        // Reaching an entry in this state means its own read is further up the stack. A prefab
        // field passes inPlace as false and gets the pointer anyway, so a prefab may refer to
        // itself through a field.
        if (inPlace && entry.state_ == DocumentPrefab::State::Reading) {
            problem = "prefab \"" + std::string(path) + "\" contains itself";
            return nullptr;
        }
        if (entry.state_ == DocumentPrefab::State::Unread) {
            if (tooDeep()) return nullptr;
            Read(entry);
        }
        return &entry;
    }
    if (tooDeep()) return nullptr;
    if (!files_.Exists(path)) {
        problem = "no content file \"" + ShownPath(path) + "\"";
        return nullptr;
    }
    DocumentPrefab& entry =
        *cache_.emplace(std::string(path), std::make_unique<DocumentPrefab>(std::string(path), *this)).first->second;
    // Must be noted before Read, which uses this list to drop the entry if it fails.
    added_.emplace_back(path);
    Read(entry);
    return &entry;
}

const DocumentPrefab* PrefabLibrary::FindOnUse(std::string_view path, std::string& problem) {
    if (!Allowed(path, problem)) return nullptr;
    if (auto it = cache_.find(path); it != cache_.end()) return it->second.get();
    if (!files_.Exists(path)) {
        problem = "no content file \"" + ShownPath(path) + "\"";
        return nullptr;
    }
    DocumentPrefab& entry =
        *cache_.emplace(std::string(path), std::make_unique<DocumentPrefab>(std::string(path), *this)).first->second;
    entry.state_ = DocumentPrefab::State::Unread;
    // Outside a read there is nothing to undo, and a path left in the list would be erased by a
    // later failing read that has nothing to do with it.
    if (depth_ > 0) added_.emplace_back(path);
    return &entry;
}

const Document& PrefabLibrary::SceneDocument(std::string_view path) {
    if (auto it = scenes_.find(path); it != scenes_.end()) return *it->second.doc;
    std::string problem;
    if (!Allowed(path, problem)) throw DataError(problem);
    std::optional<std::string> text = files_.Read(path);
    if (!text) throw DataError(ShownPath(path) + ": no such content file");
    auto doc = std::make_unique<Document>(std::string(path), *text, Document::Kind::Scene, *this);
    // The entry is made only after the document was built, so a throw above leaves nothing in the
    // cache.
    SceneEntry& entry = scenes_[std::string(path)];
    entry.text = std::move(*text);
    entry.doc = std::move(doc);
    return *entry.doc;
}

bool PrefabLibrary::Unchanged() const {
    auto same = [&](const std::string& path, const std::string& text) {
        const std::optional<std::string> now = files_.Read(path);
        return now && *now == text;
    };
    for (const auto& [path, entry] : cache_) {
        // An unread prefab has no text to compare, so only its file's presence counts.
        if (entry->state_ == DocumentPrefab::State::Unread ? !files_.Exists(path) : !same(path, entry->text_))
            return false;
    }
    for (const auto& [path, entry] : scenes_)
        if (!same(path, entry.text)) return false;
    return true;
}

void PrefabLibrary::Read(DocumentPrefab& entry) {
    // Added ones are dropped when the read fails; one kept from before waits unread again.
    if (entry.state_ == DocumentPrefab::State::Unread) readIn_.push_back(&entry);
    // Set before the document is built, so that a nested Find can recognise a cycle.
    entry.state_ = DocumentPrefab::State::Reading;
    ++depth_;
    try {
        std::optional<std::string> text = files_.Read(entry.path_);
        if (!text) throw DataError(ShownPath(entry.path_) + ": cannot read this content file");
        entry.doc_ = std::make_unique<Document>(entry.path_, *text, Document::Kind::Prefab, *this);
        entry.text_ = std::move(*text);
        entry.state_ = DocumentPrefab::State::Read;
    } catch (...) {
        // Prefabs read for a document that failed may point at it: drop them all.
        if (--depth_ == 0) {
            // Only the outermost failure cleans up. Say a waiting prefab A is read and names a
            // new, bad B: B's failure just passes through, then A's puts A back to Unread and
            // erases B.
            for (DocumentPrefab* kept : readIn_) {
                kept->doc_.reset();
                kept->text_.clear();
                kept->state_ = DocumentPrefab::State::Unread;
            }
            // Comes after the loop above because an entry can be in both lists, and erasing it
            // first would leave a dangling pointer in readIn_. The entry being read may be
            // destroyed here, so it must not be touched afterwards.
            for (const std::string& p : added_) cache_.erase(p);
            added_.clear();
            readIn_.clear();
        }
        throw;
    }
    if (--depth_ == 0) {
        added_.clear();
        readIn_.clear();
    }
}

}  // namespace bloom
