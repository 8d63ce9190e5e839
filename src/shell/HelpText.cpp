/*
 * Builds the help tab's content as a list of paragraphs, each a list of styled runs, for
 * fcNapoveda to feed into the rich-text control. A private Document collects the paragraphs
 * through its line, empty and chart helpers. fcTextNapovedy fills the Document in a fixed order:
 * the prose sections, the question-block chart, the section 4 heading and then the sample bank. It
 * then takes the finished list out. fcTextOdstavce turns one paragraph back into plain text by
 * dropping the styles, while the four one-word helpers only pair UTF-8 text with one of the four
 * style constants.
 */
#include "shell/HelpText.h"

#include "bank/TemplateBank.h"

#include <initializer_list>
#include <utility>

namespace {

// Each helper decodes its argument as UTF-8, so the Czech literals in this file keep their
// accented letters; the style constant is all that tells the four apart.
HelpRun plain(const char *text) { return {QString::fromUtf8(text), kHelpPlain}; }
HelpRun bold(const char *text) { return {QString::fromUtf8(text), kHelpBold}; }
HelpRun literal(const char *text) { return {QString::fromUtf8(text), kHelpLiteral}; }
HelpRun highlight(const char *text) { return {QString::fromUtf8(text), kHelpHighlight}; }

// Collects paragraphs in the order the calls are made; nothing is laid out here, so the order of
// calls is the order of the lines on the tab.
class Document {
public:
    // One paragraph per call, with the runs in the order of the braced list, so d.line({plain("a
    // "), literal("b")}) shows a plain run and then a literal run on one line.
    void line(std::initializer_list<HelpRun> runs) { paragraphs_ << HelpParagraph(runs); }
    void line(const char *text) { line({plain(text)}); }
    // Takes text that is already a QString and adds it as a single run in the given style; the
    // sample bank lines use it.
    void line(const QString &text, int style) { paragraphs_ << HelpParagraph{{text, style}}; }
    // A blank line still holds one empty plain run, because fcNapoveda starts a new line only when
    // it meets a paragraph's first run, so a paragraph with no runs would add no line at all.
    void empty() { line({plain("")}); }

    // A line of the chart: the markers stand between « and » and go into runs of their own
    // with the literal style; everything else is plain.
    void chart(const char *drawing)
    {
        // A marker closes the run gathered so far: « ends plain text and » ends marked text.
        // Tracing "  +--> «!»zadání otázky": "  +--> " is closed as plain at «, "!" is closed as
        // literal at », and the rest is added as plain after the loop.
        HelpParagraph paragraph;
        const QString text = QString::fromUtf8(drawing);
        QString run;
        for (QChar c : text) {
            if (c == u'«' || c == u'»') {
                // Empty runs are skipped, as when a row starts with « or two markers meet; the
                // markers themselves are never put into any run.
                if (!run.isEmpty())
                    paragraph << HelpRun{run, c == u'«' ? kHelpPlain : kHelpLiteral};
                run.clear();
            } else {
                run += c;
            }
        }
        // Text after the last » is always plain, and so is the text of a row with no markers or
        // after an unclosed «; an empty drawing gives a paragraph with no runs.
        if (!run.isEmpty())
            paragraph << HelpRun{run, kHelpPlain};
        paragraphs_ << paragraph;
    }

    // Moves the list out, so it is meant to be called once after all content is added, which is
    // how fcTextNapovedy uses it.
    QList<HelpParagraph> take() { return std::move(paragraphs_); }

private:
    QList<HelpParagraph> paragraphs_;
};

// Everything before the chart. Prose is broken by hand; a line that a sentence or a bullet
// continues after is filled to the full line width.
void addTextParts(Document &d)
{
    // Title and what the program does.
    d.line({bold("Examoid (v2.11)")});
    d.empty();
    // Prose is given line by line, each line a single plain run, so the tab breaks lines exactly
    // where these strings end instead of reflowing the text.
    d.line("Examoid je generátorem zkušebních testů. Vstupními soubory programu jsou prosté textové");
    d.line("soubory, takže testy lze psát a upravovat i v Poznámkovém bloku (součást OS Windows); k");
    d.line("programu patří také vestavěný editor testů. Výstupem jsou vygenerované testy a odpovědi");
    d.line("k nim ve formátu PDF. Kombinací jednotlivých druhů otázek dokáže program vygenerovat až");
    d.line("72 559 392 unikátních otázek (ve svém formátu).");
    d.empty();
    d.line("Program je zpětně kompatibilní s jeho předchozí verzí 1.71 (z roku 2012).");
    d.empty();

    // Loading a bank, counts, threshold and the generator options.
    d.line("Po spuštění programu musí uživatel nejprve vybrat textový soubor s otázkami. Během jeho");
    d.line("nahrávání se otázky roztřídí do 4 kategorií a posuvníky pro počty otázek se automaticky");
    d.line("nastaví na výchozí hodnoty. Rozsah každého z posuvníků se zároveň řídí počtem načtených");
    d.line("otázek příslušné kategorie.");
    d.empty();
    d.line("Výchozí počet otázek pro test je 20 (10 uzavřených, 10 otevřených). Z toho jsou vybrány");
    d.line("3 bezpečnostně-relevantní otázky (při nezodpovězení otázky tohoto typu pak zkouška není");
    d.line("úspěšná, i kdyby byly všechny ostatní otázky zodpovězeny správně). Počty otázek se mění");
    d.line("posuvníky. Test lze uznat za úspěšný i tehdy, je-li správně zodpovězen předem stanovený");
    d.line("podíl otázek. Tato hranice úspěšnosti se tiskne v hlavičce každého testu a nastavuje se");
    d.line("vlastním posuvníkem.");
    d.empty();
    d.line("Zaškrtávacím políčkem se volí, zda mají být vygenerované testy navzájem stejné, nebo se");
    d.line("mají od sebe lišit. Další volba promíchá odpovědi ABC otázek, což je v hlavičce každého");
    // Mixed lines are split into runs so that only the named symbol takes the literal style while
    // the sentence around it stays plain.
    d.line({plain("vygenerovaného testu označeno symbolem "), literal("ABCD -> DCBA"), plain(".")});
    d.empty();
    d.line({plain("Funkce skrytí popisků "), literal("[Bezpečnostně-relevantní]"),
            plain(" slouží pro testy, ve kterých nemají být")});
    d.line("bezpečnostně-relevantní otázky zvlášť označeny. Tak lze zajistit, aby vybrané otázky (v");
    d.line("souboru s otázkami označené za bezpečnostně-relevantní) byly v testu vždycky. Posledním");
    d.line("posuvníkem se nastavuje počet vygenerovaných testů.");
    d.empty();
    d.line({plain("Pro spuštění generování testů slouží tlačítko "), bold("Sestava"), plain(".")});
    d.empty();

    // Memory use.
    d.line({highlight("Z druhu otázek vyplývá náročnost na systémové prostředky (paměť) počítače. Nepřetěžujte")});
    // Every line of the memory note, bullets included, is a single highlight run, so the whole
    // block is styled alike.
    d.line({highlight("Examoida! Následující přehled přibližuje využití paměti při generování jednoho testu:")});
    d.line({highlight("• 100 uzavřených otázek bez obrázků spotřebuje cca 1 MB paměti,")});
    d.line({highlight("• 20 uzavřených a současně otevřených otázek s obrázky spotřebuje cca 30 MB paměti,")});
    d.line({highlight("• 50 uzavřených a současně otevřených otázek s obrázky spotřebuje cca 55 MB paměti,")});
    d.line({highlight("• 65 uzavřených a současně otevřených otázek s obrázky spotřebuje cca 65 MB paměti,")});
    d.line({highlight("• 100 uzavřených a současně otevřených otázek s obrázky spotřebuje cca 110 MB paměti.")});
    d.empty();
    d.line({highlight("V posledním případě je proto vhodné sestavit najednou nejvýše 5 testů (cca 550 MB RAM),")});
    d.line({highlight("kdežto 50 testů prvního případu zabere zhruba 50 MB. Dojde-li paměť vyhrazená programu,")});
    d.line({highlight("zobrazí se chybové hlášení a pak nastanou komplikace, kterým je lepší se předem vyhnout")});
    d.line({highlight("rozumnou volbou počtu testů.")});
    d.empty();

    // Assembly, preview and printing.
    d.line("Průběh sestavování testů znázorňují indikátory. Protože se v jediném testu žádná otázka");
    d.line("nesmí zopakovat, trvá sestava na hranici počtu dostupných otázek na pomalejším počítači");
    d.line("déle.");
    d.empty();
    d.line("Náhledová záložka zobrazí sestavené testy a vytiskne je do souboru PDF. Jedinečné číslo");
    d.line("testu (\"ID\") se nikdy neopakuje.");
    d.empty();
    d.line("Text otázek a odpovědí se rozvrhuje a tiskne s jistou inteligencí: využije se vždy celá");
    d.line("plocha listu a otázky se přitom rozumně rozdělí mezi jednotlivé stránky. Každá otevřená");
    d.line("otázka navíc dostane volné místo pro písemnou odpověď zkoušeného. Příprava celého tisku");
    d.line("představuje náročné výpočty, takže při větším počtu testů trvá déle a je tedy třeba být");
    d.line("trpělivý.");
    d.empty();
    d.line({plain("Při použití predikce "), literal("Nedělit text otázek"),
            plain(" se text žádné otázky nerozdělí na dvě stránky,")});
    d.line("takže zkoušený nemusí list obracet, aby viděl otázku na jedné straně a její odpovědi na");
    d.line("druhé. Otázka delší než tisknutelná plocha stránky vyvolá chybové hlášení. Tato možnost");
    d.line("spotřebuje více papíru. Chraňme stromy!");
    d.empty();

    // The test header file.
    d.line({bold("1. Hlavičkový soubor")});
    d.empty();
    d.line({plain("Soubor s hlavičkou pro každý test se jmenuje \""), literal("Hlavicka.txt"),
            plain("\". Musí být uložen v adresáři")});
    d.line("s testem (hledá se v adresáři naposledy otevřeného testu či hlavičky). Vytvoříte jej");
    d.line({plain("vestavěným editorem hlavičky a při sestavování testů jej vyměníte tlačítkem "),
            bold("Hlavička"), plain(".")});
    d.empty();
    d.line({plain("Další hlavičky pro pozdější použití uchovávejte pod názvy \""),
            literal("Hlavicka_COKOLIV.txt"), plain("\", např.")});
    d.line("\"Hlavicka_Test16.txt\". Soubor, jehož název nezačíná stejně (až po podtržítko), neprojde");
    d.line("filtrem a nebude nabídnut.");
    d.empty();
    d.line("Kterýkoli řádek hlavičky lze vytisknout též tučným písmem. Stačí na začátek řádku zadat");
    d.line({literal("symbol + (plus)"),
            plain(". Tento řádek bude vytisknut tučně, pochopitelně bez označovacího znaku.")});
    d.empty();

    // The question-bank file.
    d.line({bold("2. Soubor s otázkami")});
    d.empty();
    d.line("Otázky včetně odpovědí lze zapisovat jednu za druhou bez ohledu na jejich kategorii, je");
    d.line("však nutné dodržovat několik základních, ale přesných pravidel. Žádný řádek v souboru s");
    d.line("otázkami nesmí být prázdný, tj. bez jediného znaku.");
    d.empty();
    d.line("Souborů s otázkami lze vytvořit libovolné množství, každý nejvýše s 999 otázkami. Testy");
    d.line("lze zakládat \"expertně\", nebo na záložce editoru testů.");
    d.empty();
    d.line({bold("2.1 Identifikace a formát testového souboru:")});
    d.line({plain("• první řádek souboru musí obsahovat přesně identifikační řetězec "),
            literal("$Examoid"), plain(", bez kterého")});
    // Continuation lines of a bullet start with two spaces, so their text lines up under the text
    // after the bullet sign.
    d.line("  program soubor nezpracuje,");
    d.line({plain("• další pevné řádky jsou "), literal("Název testu"), plain(", "),
            literal("Datum editace"), plain(" a "), literal("Jméno autora testu"), plain(",")});
    d.line({plain("• řídicí znaky jsou "), literal("#"), plain(", "), literal("-"), plain(", "),
            literal("!"), plain(", "), literal(":"), plain(", "), literal("*"), plain(", "),
            literal("&"), plain(" a "), literal("@"), plain(",")});
    d.line({plain("• identifikátory jsou "), literal("[nic]"), plain(" a "), literal("{000}"),
            plain(".")});
    d.empty();
    d.line({bold("2.2 Komentáře:")});
    d.line("• řádky s komentářem program nezpracovává,");
    d.line({plain("• každý řádek s komentářem musí začínat znakem "), literal("# (křížek)"),
            plain(",")});
    d.line("• komentář může být libovolně dlouhý, případně i prázdný.");
    d.empty();
    d.line({bold("2.3 Zásady pro tvorbu otázek:")});
    d.line("• otázky se nečíslují (resp. nemusí se číslovat),");
    d.line("• druhy otázek mohou následovat v libovolném pořadí,");
    d.line({plain("• začátek a konec samostatné otázky je vymezen nejméně 6-ti pomlčkami \""),
            literal("------"), plain("\",")});
    // Here the bullet sign is a plain run and only the warning after it takes the highlight style.
    d.line({plain("• "),
            highlight("klávesou Enter se ukončuje až celý zadaný text otázky (odpovědi)!")});
    d.empty();
    d.line({bold("2.3.1 Otevřený test:")});
    d.line("• otevřené otázky mohou být samostatné (bez odpovědí), nebo s heslovitými odpověďmi pro");
    d.line("  zkoušejícího, případně i s obrázky,");
    d.line("• odpovědi zkoušejícího se v testu zkoušeného nikdy nezobrazí,");
    d.line({plain("• odpověď se označuje na začátku řádku znakem "), literal(": (dvojtečka)"),
            plain(", za kterým ihned bez mezery")});
    d.line("  pokračuje text odpovědi.");
    d.empty();
    d.line({bold("2.3.2 Uzavřený test:")});
    d.line("• otázka může mít libovolný počet odpovědí v pořadí a, b, c, d, e, f, g, h, i,");
    d.line({plain("• každá odpověď se zapisuje ve tvaru \""), literal("a) text..."), plain("\",")});
    d.line({plain("• správná odpověď se vyznačí znakem "), literal("* (hvězdička)"),
            plain(" na začátku řádku, za nímž nenásleduje")});
    d.line("  mezera,");
    d.line("• hvězdičkou lze označit i více odpovědí, případně žádnou.");
    d.empty();
    d.line({bold("2.3.3 Bezpečnostně-relevantní otázka:")});
    d.line("• může být otevřená i uzavřená,");
    d.line({plain("• označuje se znakem "), literal("! (vykřičník)"),
            plain(" na začátku řádku, za nímž ihned bez mezery následuje")});
    d.line("  text otázky.");
    d.empty();
    d.line({bold("2.4 Obrázky:")});
    d.line("• obrázky lze vkládat do otázek i do odpovědí, takže test může být sestaven třeba jen z");
    d.line("  obrázků, s dalším textem nebo bez něj,");
    d.line("• maximální rozměry obrázku mohou být 650 x 450 pixelů, jejich formát JPG (resp. JPEG),");
    d.line({plain("• obrázek se označuje na začátku řádku znakem "), literal("@ (zavináč)"),
            plain(" a za účelem přenositelnosti a")});
    d.line("  přehlednosti se vkládá jeho relativní cesta vztažná k adresáři souboru s testem.");
    d.empty();

    // Relative picture paths: every line from here to the last example begins with two blanks.
    d.line({bold("  Sestava relativní cesty k obrázku:")});
    d.line("  Místo umístění obrázku je vztažné k adresáři souboru s testem (přesněji k adresáři");
    d.line("  naposledy otevřeného testu či hlavičky). Popisuje se trasa od něj až k obrázku.");
    d.empty();
    d.line({plain("  "), literal("[.]"),
            plain(" zastupuje tu část adresáře, kterou test a .jpg obrázek sdílejí (případně i celý")});
    d.line("  adresář); od ní pak cesta k obrázku pokračuje dále.");
    d.empty();
    d.line({plain("  Soubor s testem: "), literal("C:\\Win\\Adr"), plain("\\Test.txt a obrázek: "),
            literal("C:\\Win\\Adr"), plain("\\Obrázky\\Obrázek.jpg")});
    // The path examples mark the part that the test and the picture share as literal and the rest
    // as plain; in the relative form beneath, only the dot is literal.
    d.line({plain("  @"), literal("."), plain("\\Obrázky\\Obrázek.jpg")});
    d.empty();
    d.line({plain("  Soubor s testem: "), literal("C:"), plain("\\Test.txt a obrázek: "), literal("C:"),
            plain("\\Win\\Adr\\Obrázky\\Obrázek.jpg")});
    d.line({plain("  @"), literal("."), plain("\\Win\\Adr\\Obrázky\\Obrázek.jpg")});
    d.empty();
    d.line({plain("  "), literal("[..]"),
            plain(" zastupuje adresář o úroveň výš. Opakuje se tolikrát, kolikrát je nutné vystoupit")});
    d.line("  nahoru, než se dosáhne adresáře společného oběma souborům; od něj pak cesta k obrázku");
    d.line("  pokračuje dále.");
    d.empty();
    d.line({plain("  Soubor s testem: "), literal("C:\\Win\\Adr"), highlight("\\Testy"),
            plain("\\Test.txt a obrázek: "), literal("C:\\Win\\Adr"),
            plain("\\Obrázky\\Obrázek.jpg")});
    // In the up-level examples the directories of the test's path below the shared one are
    // highlighted, and the .. segments get the same style, one per highlighted directory: three
    // directories at the later example, three .. segments.
    d.line({plain("  @"), highlight(".."), plain("\\Obrázky\\Obrázek.jpg")});
    // The pointer rows are plain text whose bars sit under the .. segments only by their column
    // positions, so editing the path above needs the bars moved to match.
    d.line("   |");
    d.line("   Testy -> Adr (= společný bod obou souborů a dále již pokračuje cesta k obrázku)");
    d.empty();
    d.line({plain("  Soubor s testem: "), literal("C:"), highlight("\\Win\\Adr\\Testy"),
            plain("\\Test.txt a obrázek: "), literal("C:"), plain("\\Obrázky\\Obrázek.jpg")});
    d.line({plain("  @"), highlight("..\\..\\.."), plain("\\Obrázky\\Obrázek.jpg")});
    d.line("   |  |  |");
    d.line("   |  |  Win -> C: (= společný bod obou souborů a dále již pokračuje cesta k obrázku)");
    d.line("   |  Adr -> Win");
    d.line("   Testy -> Adr");
    d.empty();

    // Notes and identifiers.
    d.line({bold("2.5 Drobná editační poznámka:")});
    d.line("• drobná editační poznámka je přenositelnou náhradou komentářů, protože testy načtené a");
    d.line("  uložené vestavěným editorem komentáře nepřenášejí,");
    d.line({plain("• označuje se na začátku řádku znakem "), literal("& (ampersand)"),
            plain(", za nímž pak následuje její text, a")});
    d.line("  stojí hned pod (kompletním) zadáním otázky.");
    d.empty();
    d.line({bold("2.6 Identifikátory:")});
    d.line({plain("• "), literal("[nic]"),
            plain(" zastupuje chybějící text zadání otázky, kterou tvoří pouze obrázek, a nelze jej")});
    d.line("  s ničím dalším kombinovat,");
    d.line({plain("• "), literal("{000}"),
            plain(" určuje pořadové číslo otázky, které umí přidělit i vestavěný editor; hodí se to")});
    d.line("  při předávání souboru s otázkami dalším osobám.");
    d.empty();

    // One question block as a chart.
    d.line({bold("3. Struktura jedné testové otázky")});
    d.empty();
    d.line("Některé řídicí znaky a identifikátory jdou kombinovat:");
    d.empty();
}

// One question block as a railway chart, read from top to bottom: the four forms of the
// question line (with the picture-only form of each at the right end, which leads only into
// the picture line), the optional picture and note, then either the open answer, the closed
// answers or nothing, and the separator line that ends every path.
void addChart(Document &d)
{
    // Columns are aligned in the shown text, which lacks the « and » signs; comparing the two
    // forms of the first question line, !zadání otázky is followed by one dash fewer, so both rows
    // end at the same column once the markers are gone.
    d.chart("  |");
    d.chart("  +-----------------------------------------+");
    d.chart("  +--> zadání otázky -----------------+     +--> «[nic]» ---------------+");
    d.chart("  +--> «!»zadání otázky ----------------+     +--> «!» -------------------+");
    d.chart("  +--> «{000} »zadání otázky -----------+     +--> «{000}» ---------------+");
    d.chart("  +--> «!{000} »zadání otázky ----------+     +--> «!{000}» --------------+");
    // A row entering with ----->+ and a row returning with +<----- frame each optional line, so a
    // path can pass it by or go through it once.
    d.chart("                                      +----->+<------------------------+");
    d.chart("                                      |      «@»obrázek");
    d.chart("                                      +<-----+");
    d.chart("                                      |");
    d.chart("                                      +----->+");
    d.chart("                                      |      «&»drobná editační poznámka");
    d.chart("                                      +<-----+");
    d.chart("                                      |");
    d.chart("  +<----------------------------------+-------------------------------------------->+");
    d.chart("  |                                   «:»možný text odpovědi otevřené otázky          |");
    d.chart("  |                                   +----->+                                      |");
    d.chart("  |                                   |      «@»obrázek                               |");
    d.chart("  +<----------------------------------+<-----+                                      |");
    d.chart("  |                                                                                 |");
    d.chart("  |   +<---------------------------------------+<-----------------------------------+");
    // Paired rows show the unmarked and the starred form of the same answer side by side, each
    // with its prefix as its own literal run.
    d.chart("  |   «a) »možný text odpovědi uzavřené otázky   «*a) »možný text odpovědi uzavřené otázky");
    d.chart("  |   +<---------------------------------------+");
    d.chart("  |   +----->+");
    d.chart("  |   |      «@»obrázek");
    d.chart("  +<--+<-----+");
    d.chart("  |   +--------------------------------------->+");
    d.chart("  |   «b) »možný text odpovědi uzavřené otázky   «*b) »možný text odpovědi uzavřené otázky");
    d.chart("  |   +<---------------------------------------+");
    d.chart("  |   +----->+");
    d.chart("  |   |      «@»obrázek");
    d.chart("  +<--+<-----+");
    d.chart("  |   ........................................");
    d.chart("  |   otázky c) až i) dle stejné logiky");
    d.chart("  |   ........................................");
    d.chart("  +<--+");
    d.chart("  |");
    // This row yields three runs: two plain blanks, the bracketed dashes as literal, and the
    // trailing word as plain.
    d.chart("  «[----------]» oddělovač");
}

// The sample bank: the header part with its comments, the nine example blocks and a question
// that is commented out.
void addSampleBank(Document &d)
{
    // The sample bank opens with the identification string and the three fixed header values as
    // literal runs; the # lines around them are plain comment lines.
    d.line({literal("$Examoid")});
    d.line("###");
    d.line("#");
    d.line("# Název testu (povinná nepřemístitelná položka):");
    d.line("#");
    d.line({literal("Test testů")});
    d.line("#");
    d.line("# Datum poslední editace testu (povinná nepřemístitelná položka):");
    d.line("#");
    d.line({literal("03.11.2017")});
    d.line("#");
    d.line("# Autor testu (povinná nepřemístitelná položka):");
    d.line("#");
    d.line({literal("velitel brigády Jan Novák")});
    d.line("#");
    d.line("#");
    // The example blocks come from fcUkazkoveBloky, and each line is added as its own plain
    // paragraph with no marker parsing, so it appears exactly as returned.
    for (const QString &line : fcUkazkoveBloky())
        d.line(line, kHelpPlain);
    d.line("# Zde zadání běžné otevřené otázky, která nebude programem zpracována");
    d.line("# ----------");
}

} // namespace

QList<HelpParagraph> fcTextNapovedy()
{
    // The order of the calls is the order on the tab; the bold title added first becomes the
    // document's opening paragraph, which fcNapoveda adds without a line break before it.
    Document d;
    addTextParts(d);
    addChart(d);
    // The blank lines and the section 4 heading sit here, between the chart and the sample bank,
    // instead of inside either helper.
    d.empty();
    d.line({bold("4. Ukázkový příklad testového souboru (např. soubor Test.txt)")});
    d.empty();
    addSampleBank(d);
    return d.take();
}

// Joins the run texts in order and drops their styles, so a blank line from empty() gives an empty
// string and a mixed line gives its whole sentence with the marked parts in place.
QString fcTextOdstavce(const HelpParagraph &paragraph)
{
    QString text;
    for (const HelpRun &run : paragraph)
        text += run.text;
    return text;
}
