// Test entry point. A message box that no test asked for fails the test that showed it;
// tests that expect boxes install a MessageRecorder.

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/message_box.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    SetMessageBoxHandler([](const char* text, unsigned) {
        ADD_FAILURE() << "unexpected message box: " << Cp1252ToUtf8(text);
        return IDOK;
    });
    return RUN_ALL_TESTS();
}
