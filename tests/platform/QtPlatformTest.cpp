#include "platform/QtPlatform.h"

#include <gtest/gtest.h>

namespace {

TEST(QtPlatformFilter, DialogFiltersInQtForm)
{
    EXPECT_EQ(QtPlatform::qtFilter(QStringLiteral("Textové soubory s testy|*.txt")),
              QStringLiteral("Textové soubory s testy (*.txt)"));
    EXPECT_EQ(QtPlatform::qtFilter(QStringLiteral("Textové soubory s hlavičkou|Hlavick*.txt")),
              QStringLiteral("Textové soubory s hlavičkou (Hlavick*.txt)"));
    // Descriptions that already name their pattern keep it once.
    EXPECT_EQ(QtPlatform::qtFilter(QStringLiteral("JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg")),
              QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
}

} // namespace
