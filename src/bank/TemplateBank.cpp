#include "bank/TemplateBank.h"

namespace {

// Written in Windows-1250 like every bank file, so the text keeps to characters that the code
// page holds.
constexpr const char *kUkazkoveBloky[] = {
    "---------- (těmito nejméně 6-ti znaky musí být oboustranně vymezena každá otázka!)",
    // Safety-relevant open question without a key answer.
    "!Zde zadání bezpečnostně-relevantní otevřené otázky bez odpovědi",
    "----------",
    // Open question with a key answer.
    "Zde zadání otevřené otázky s heslovitou odpovědí",
    ":Zde heslovitá odpověď pro zkoušejícího",
    "----------",
    // Open question whose key answer is a picture: a bare ":" and the picture line.
    "Zde zadání otevřené otázky, jejíž odpovědí je obrázek",
    ":",
    "@.\\Obrázky\\Obrázek1.jpg (obrázek jako heslovitá odpověď)",
    "----------",
    // Closed question, c) correct.
    "Zde zadání uzavřené otázky",
    "a) Odpověď A",
    "b) Odpověď B",
    "*c) Odpověď C (správná)",
    "d) Odpověď D",
    "----------",
    // Safety-relevant closed question without a marked answer.
    "!Zde zadání bezpečnostně-relevantní uzavřené otázky bez označené odpovědi",
    "a) Odpověď A",
    "b) Odpověď B",
    "----------",
    // Safety-relevant closed question with a number prefix and all nine answers.
    "!{001} Zde zadání bezpečnostně-relevantní uzavřené otázky s pořadovým číslem",
    "a) Odpověď A",
    "*b) Odpověď B (správná)",
    "c) Odpověď C",
    "d) Odpověď D",
    "e) Odpověď E",
    "f) Odpověď F",
    "g) Odpověď G",
    "h) Odpověď H",
    "i) Odpověď I",
    "----------",
    // Closed question with three correct answers.
    "Zde zadání uzavřené otázky s více správnými odpověďmi",
    "*a) Odpověď A (správná)",
    "*b) Odpověď B (správná)",
    "c) Odpověď C",
    "*d) Odpověď D (správná)",
    "----------",
    // Closed question with a picture, a note and a picture after answer b).
    "Zde zadání uzavřené otázky s obrázkem a drobnou editační poznámkou",
    "@.\\Obrázky\\Obrázek1.jpg (obrázek k zadání otázky)",
    "&Zde drobná editační poznámka",
    "a) Odpověď A",
    "b) Odpověď B",
    "@.\\Obrázky\\Obrázek2.jpeg",
    "*c) Odpověď C (správná)",
    "----------",
    // A picture alone as the question, and a picture alone as its correct answer.
    "[nic]",
    "@.\\Obrázky\\Obrázek2.jpeg",
    "a) Odpověď A",
    "*b)",
    "@.\\Obrázky\\Obrázek1.jpg (správnou odpovědí je obrázek)",
    "---------- (nezapomenout vymezovací pomlčky i na konci testu!)",
};

// The comment before the examples.
constexpr const char *kUvod[] = {
    "###",
    "#",
    "# Na řádku se znakem # (křížek) je komentář, který program nezpracovává.",
    "# Zadání otázky i odpověď mohou být tvořeny pouze obrázkem, bez jakéhokoliv textu.",
    "#",
    "# Řídicí znaky:",
    "# =============",
    "# ! ... bezpečnostně-relevantní otázka",
    "# : ... (nepovinná) heslovitá odpověď otevřené otázky",
    "# * ... (nepovinné) označení (i více) správných odpovědí uzavřené otázky",
    "# & ... (nepovinná) drobná editační poznámka k dané otázce",
    "# @ ... RELATIVNÍ cesta k obrázku ve formátu .jpg (.jpeg)",
    "#",
    "# Sestava relativní cesty k obrázku:",
    "# ==================================",
    "# Cesta k obrázku se zapisuje relativně, tzn. vzhledem k adresáři, ve kterém je uložen",
    "# tento soubor s testem. Popisuje se trasa mezi oběma adresáři, od adresáře testu.",
    "#",
    "# .  ... (jedna tečka) společná část adresářů testu i obrázku (nebo celý adresář),",
    "#        odkud cesta pokračuje dále až k obrázku",
    "# .. ... (dvě tečky) adresář o úroveň výše; opakuje se, dokud se nedosáhne adresáře",
    "#        společného oběma souborům, odkud cesta pokračuje dále až k obrázku",
    "#",
    "# Soubor s testem: C:\\Win\\Adr\\Test.txt a obrázek: C:\\Win\\Adr\\Obrázky\\Obrázek.jpg",
    "# @.\\Obrázky\\Obrázek.jpg",
    "#",
    "# Soubor s testem: C:\\Test.txt a obrázek: C:\\Win\\Adr\\Obrázky\\Obrázek.jpg",
    "# @.\\Win\\Adr\\Obrázky\\Obrázek.jpg",
    "#",
    "# Soubor s testem: C:\\Win\\Adr\\Testy\\Test.txt a obrázek: C:\\Win\\Adr\\Obrázky\\Obrázek.jpg",
    "# @..\\Obrázky\\Obrázek.jpg",
    "#   |",
    "#   Testy -> Adr (= společný bod obou souborů, odtud pokračuje cesta k obrázku)",
    "#",
    "# Soubor s testem: C:\\Win\\Adr\\Testy\\Test.txt a obrázek: C:\\Obrázky\\Obrázek.jpg",
    "# @..\\..\\..\\Obrázky\\Obrázek.jpg",
    "#   |  |  |",
    "#   |  |  Win -> C: (= společný bod obou souborů, odtud pokračuje cesta k obrázku)",
    "#   |  Adr -> Win",
    "#   Testy -> Adr",
    "#",
    "# Obrázky je nejlepší ukládat do podadresáře testu (tak jako v prvním příkladu).",
    "#",
    "# Identifikátory:",
    "# ===============",
    "# {001} ... (nepovinné) pořadové číslo otázky",
    "# [nic] ... nahrazuje textové znění v zadání otázky, pokud je zadáním pouze obrázek",
    "#",
    "# Některé řídicí znaky a identifikátory jdou různě kombinovat.",
    "#",
    "# Příklady pravidel pro tvorbu otázek:",
    "# ====================================",
    "#",
};

// The comment after the examples.
constexpr const char *kZaver[] = {
    "#",
    "# Po ukončení editace je vhodné tento soubor přejmenovat a komentář možno vymazat.",
};

QStringList radkyKomentare()
{
    QStringList lines;
    for (const char *line : kUvod)
        lines << QString::fromUtf8(line);
    for (const QString &line : fcUkazkoveBloky())
        lines << QStringLiteral("# ") + line;
    for (const char *line : kZaver)
        lines << QString::fromUtf8(line);
    return lines;
}

} // namespace

QStringList fcUkazkoveBloky()
{
    QStringList lines;
    for (const char *line : kUkazkoveBloky)
        lines << QString::fromUtf8(line);
    return lines;
}

QString fcExpertniNapoveda()
{
    return radkyKomentare().join(QStringLiteral("\r\n"));
}

QStringList fcRadkySablony(const QString &datum)
{
    QStringList lines{QStringLiteral("$Examoid"), QStringLiteral("Název testu"), datum,
                      QStringLiteral("Autor testu")};
    lines << radkyKomentare();
    lines << QStringLiteral("----------");
    return lines;
}
