#include "shell/HelpText.h"

#include "ReadBack.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

constexpr int kSampleBankLines = 69;

// The nine questions of the sample bank, as the reader finds them.
const QStringList kSampleKinds = {"open safety", "open", "open", "closed", "closed safety",
                                  "closed safety", "closed", "closed", "closed"};

QStringList texts(const QList<HelpParagraph> &paragraphs)
{
    QStringList lines;
    for (const HelpParagraph &p : paragraphs)
        lines << fcTextOdstavce(p);
    return lines;
}

TEST(HelpText, OpensWithTheBoldTitleAndAnEmptyLine)
{
    const QList<HelpParagraph> help = fcTextNapovedy();
    ASSERT_GE(help.size(), 3);
    EXPECT_EQ(help[0], (HelpParagraph{{"Examoid (v2.11)", kHelpBold}}));
    EXPECT_EQ(help[1], (HelpParagraph{{"", kHelpPlain}}));
    EXPECT_TRUE(fcTextOdstavce(help[2]).startsWith(QStringLiteral("Examoid ")));
}

TEST(HelpText, LinesFitTheWidthAndUseOnlyTheFourStyles)
{
    const QSet<int> allowed{kHelpPlain, kHelpBold, kHelpLiteral, kHelpHighlight};
    QSet<int> used;
    const QList<HelpParagraph> help = fcTextNapovedy();
    for (int i = 0; i < help.size(); ++i) {
        const HelpParagraph &p = help[i];
        ASSERT_FALSE(p.isEmpty()) << "paragraph " << i + 1;
        EXPECT_LE(fcTextOdstavce(p).size(), kHelpLineWidth)
            << "line " << i + 1 << ": " << fcTextOdstavce(p).toStdString();
        for (const HelpRun &run : p) {
            used.insert(run.style);
            // An empty run makes an empty line and stands alone, in the plain style.
            if (run.text.isEmpty())
                EXPECT_EQ(p, (HelpParagraph{{"", kHelpPlain}})) << "line " << i + 1;
        }
    }
    EXPECT_EQ(used, allowed);
}

TEST(HelpText, EndsWithTheSampleBank)
{
    const QList<HelpParagraph> help = fcTextNapovedy();
    ASSERT_GT(help.size(), kSampleBankLines);
    const QList<HelpParagraph> sample = help.mid(help.size() - kSampleBankLines);

    EXPECT_EQ(sample.first(), (HelpParagraph{{"$Examoid", kHelpLiteral}}));
    // The bank header lines (name, date, author) are literal runs of their own.
    for (int line : {6, 10, 14}) {
        ASSERT_EQ(sample[line - 1].size(), 1) << "line " << line;
        EXPECT_EQ(sample[line - 1][0].style, kHelpLiteral) << "line " << line;
    }
    EXPECT_EQ(sample[kSampleBankLines - 2],
              (HelpParagraph{{"# Zde zadání běžné otevřené otázky, která nebude programem zpracována",
                              kHelpPlain}}));
    EXPECT_EQ(sample[kSampleBankLines - 1], (HelpParagraph{{"# ----------", kHelpPlain}}));
    // Just before it: its heading and an empty line.
    EXPECT_EQ(fcTextOdstavce(help[help.size() - kSampleBankLines - 2]),
              "4. Ukázkový příklad testového souboru (např. soubor Test.txt)");
    EXPECT_EQ(fcTextOdstavce(help[help.size() - kSampleBankLines - 1]), "");
}

TEST(HelpText, SampleBankIsAValidBank)
{
    const QList<HelpParagraph> help = fcTextNapovedy();
    const QStringList sample = texts(help.mid(help.size() - kSampleBankLines));
    const ReadBack bank = readBack(sample);

    EXPECT_EQ(bank.messages, QStringList());
    EXPECT_TRUE(bank.complete);
    ASSERT_EQ(bank.header.size(), 3);
    EXPECT_EQ(bank.header.mid(0, 2), (QStringList{"Test testů", "03.11.2017"}));
    EXPECT_TRUE(bank.header[2].startsWith(QStringLiteral("velitel brigády "))) << bank.header[2].toStdString();
    EXPECT_EQ(bank.kinds, kSampleKinds);
}

// Picture paths and the header file are found from the bank's folder (the folder of the bank
// or header opened last), and the help says so: its examples give the paths the program
// stores, and nothing ties a path or the header file to the program's own file.
TEST(HelpText, PicturePathExamplesAndTheHeaderFileLeadFromTheBanksFolder)
{
    EXPECT_TRUE(pathsLeadFromTheBanksFolder(texts(fcTextNapovedy()), QStringLiteral("  ")));
}

} // namespace
