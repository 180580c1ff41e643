// The CameraShake on the main camera's object, or null when there is no main camera or it has none.
#pragma once
#include "gameplay/camera/camera_shake.h"

CameraShake* MainCameraShake();
