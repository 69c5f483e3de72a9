// engine/ui owns the screen-space interface: rect transforms with anchors,
// canvases and their scaler, fadeable groups, images, buttons, screen text and
// 3D text labels, and the pointer hit testing that clicks buttons. It keeps the
// state the renderer draws from; it draws nothing itself.
#pragma once
#include "Button.h"
#include "Canvas.h"
#include "CanvasGroup.h"
#include "CanvasScaler.h"
#include "EventSystem.h"
#include "FadeGroup.h"
#include "Graphic.h"
#include "Image.h"
#include "Rect.h"
#include "RectTransform.h"
#include "Text.h"
#include "TextAnchor.h"
#include "TextMesh.h"
