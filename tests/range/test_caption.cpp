// Captions keep every "&" as a character: each is doubled for the toolkits,
// which would otherwise take it as an accelerator mark and hide it.

#include "caption.h"

#include <gtest/gtest.h>

TEST(Caption, EveryAmpersandIsDoubledAndNothingElseChanges)
{
    const struct {
        const char* declared;
        const char* shown;
    } cases[] = {
        {"", ""},
        {"Огонь", "Огонь"},
        {"&", "&&"},
        {"Б&Г", "Б&&Г"},
        {"&&x&", "&&&&x&&"},
        {"Установить цель &", "Установить цель &&"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(forms::literalCaption(c.declared), c.shown) << c.declared;
    }
}
