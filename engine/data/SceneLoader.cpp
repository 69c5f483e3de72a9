/*
 * Turns a content path into a Document and that into scene objects. LoadDocument builds its
 * Document once and drops it, while the loader builds again and again from one the library keeps.
 */
#include "SceneLoader.h"

#include "DataError.h"
#include "Document.h"

namespace bloom {

std::unique_ptr<Document> ReadDocument(PrefabLibrary& library, std::string_view path) {
    if (!IsContentPath(path)) throw DataError("\"" + std::string(path) + "\" is not a path inside the content folder");
    std::optional<std::string> text = library.files().Read(path);
    if (!text) throw DataError(ShownPath(path) + ": no such content file");
    return std::make_unique<Document>(std::string(path), *text, Document::Kind::Scene, library);
}

std::vector<GameObject*> LoadDocument(Scene& scene, PrefabLibrary& library, std::string_view path, Transform* parent) {
    return ReadDocument(library, path)->Build(scene, parent);
}

std::function<std::function<void(Scene&)>(const std::string&)> MakeSceneLoader(PrefabLibrary& library) {
    return [&library](const std::string& name) -> std::function<void(Scene&)> {
        const Document& doc = library.SceneDocument("scenes/" + name + ".json");
        // The document is borrowed, not copied, so this function must not be called once the
        // library is gone.
        return [&doc](Scene& scene) { doc.Build(scene, nullptr); };
    };
}

}  // namespace bloom
