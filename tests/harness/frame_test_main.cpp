// Every in-process test program runs inside an initialised frame, as the
// product's code does.
#include "frame/core/frame.h"
#include "tests/harness/test_program.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    StartFrame(&TestProgram);
    InitializeFrame();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
