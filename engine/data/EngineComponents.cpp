/*
 * Fills a registry with the engine's component types, each under the string that scene data names
 * it by. Operations are chained onto the Add of their type, which lets a designer's call find a
 * method from text alone. No component is created here.
 */
#include "EngineComponents.h"

#include "../anim/Animator.h"
#include "../fx/MeshRenderer.h"
#include "../fx/ParticleSystem.h"
#include "../physics/BoxCollider.h"
#include "../physics/SphereCollider.h"
#include "../scene/Camera.h"
#include "../ui/Button.h"
#include "../ui/Canvas.h"
#include "../ui/CanvasGroup.h"
#include "../ui/CanvasScaler.h"
#include "../ui/EventSystem.h"
#include "../ui/Image.h"
#include "../ui/RectTransform.h"
#include "../ui/Text.h"
#include "../ui/TextMesh.h"

namespace bloom {

void RegisterEngineComponents(ComponentRegistry& r) {
    r.Add<Camera>("Camera");

    r.Add<BoxCollider>("BoxCollider");
    r.Add<SphereCollider>("SphereCollider");

    r.Add<MeshRenderer>("MeshRenderer");
    r.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    // A document's call of "Emit" on "ParticleSystem" resolves through these strings, so renaming
    // one makes documents that still use the old name fail to read.
    r.Add<ParticleSystem>("ParticleSystem")
        .Op("Play", &ParticleSystem::Play)
        .Op("Stop", &ParticleSystem::Stop)
        .Op("Clear", &ParticleSystem::Clear)
        .Op("Emit", &ParticleSystem::Emit);

    r.Add<Animator>("Animator").Op("SetTrigger", &Animator::SetTrigger).Op("ResetTrigger", &Animator::ResetTrigger);

    r.Add<RectTransform>("RectTransform");
    r.Add<Canvas>("Canvas");
    r.Add<CanvasScaler>("CanvasScaler");
    r.Add<CanvasGroup>("CanvasGroup").Op("SetAlpha", &CanvasGroup::SetAlpha);
    r.Add<EventSystem>("EventSystem");
    r.Add<Image>("Image").Op("SetFillAmount", &Image::SetFillAmount);
    r.Add<Button>("Button");
    r.Add<Text>("Text").Op("SetText", &Text::SetText);
    r.Add<TextMesh>("TextMesh").Op("SetText", &TextMesh::SetText);
}

}  // namespace bloom
