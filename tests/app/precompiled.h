// The window headers and Qt Test, parsed once for all GUI test programs.
#pragma once

#include <QSignalSpy>
#include <QTest>

#include "app/shared/precompiled.h"
