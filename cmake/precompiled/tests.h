// The test programs' precompiled headers: the project's common ones and the test framework.
#include "common.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
