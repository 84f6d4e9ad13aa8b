#pragma once
// JNI outside bridge/jni: the layer check must refuse it.
#include <jni.h>
