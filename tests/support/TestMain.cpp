// Every test binary starts here: the classes of every layer are handed down first, as the game's
// own main does.
#include <gmock/gmock.h>

#include "app/Compose.h"

int main(int argc, char** argv) {
    qm::Compose();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
