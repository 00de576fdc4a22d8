#include "shell/ui/TZorv2013.h"

#include <gtest/gtest.h>

TEST(TZorv2013, CaptionWithNoDeclarationOpen) {
    zorv::TZorv2013 w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Zorv 2013 - Versão 1.3"));
    EXPECT_TRUE(w.isVisible());
}
