// Base of the level scene's managers: one live instance per manager class,
// which the others reach only through T::I. The instance is taken when the
// object wakes and given up when that same object goes, so after a reload no
// I points at a freed manager.
#pragma once
#include "engine/scene/Behaviour.h"

namespace bloom {

template <class T>
class Singleton : public Behaviour {
public:
    // The live manager of class T; none before one wakes and after it goes.
    static inline T* I = nullptr;

    // Takes the instance slot (a later manager of the class replaces an earlier
    // one). A manager that overrides Awake calls Singleton<T>::Awake() first.
    void Awake() override { SetInstance(); }
    // Gives the slot up when this object still holds it. Overriders call the base.
    void OnDestroy() override {
        if (I == static_cast<T*>(this)) I = nullptr;
    }

protected:
    // The step that takes the slot; a manager may extend it.
    virtual void SetInstance() { I = static_cast<T*>(this); }
};

}  // namespace bloom
