// Loading documents from the content folder into a scene: checked in full
// first, then built, so a bad document builds nothing.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../scene/Scene.h"
#include "PrefabLibrary.h"

namespace bloom {

class Document;

// Reads and checks the document at content path `path` without building it, so
// a caller can learn that a scene is bad before clearing the one it has.
// Throws DataError when the file is missing, refused or bad.
std::unique_ptr<Document> ReadDocument(PrefabLibrary& library, std::string_view path);

// Reads the document at content path `path` and builds its roots under
// `parent` (none: scene roots); returns them. Throws DataError, before
// anything is built, when the file is missing, refused or bad.
std::vector<GameObject*> LoadDocument(Scene& scene, PrefabLibrary& library, std::string_view path,
                                      Transform* parent = nullptr);

// A loader for Runtime::SetSceneLoader: the scene named N is "scenes/N.json",
// read and checked (before the runtime clears the current scene) the first
// time `library` is asked for it, and built from that reading each time after.
// `library` must outlive the runtime's use of it.
std::function<std::function<void(Scene&)>(const std::string&)> MakeSceneLoader(PrefabLibrary& library);

}  // namespace bloom
