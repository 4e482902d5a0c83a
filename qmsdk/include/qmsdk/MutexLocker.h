// The scoped locker lives with the mutex; this header keeps the usual include name.
#pragma once
#include "qmsdk/Mutex.h"
