#pragma once

#include "bank/LostPictures.h"
#include "bank/Question.h"

#include <QString>
#include <QStringList>


// The program's shared state: the values that every subsystem reads and writes. The main
// window owns one instance (it derives from this struct), so every window starts afresh.
struct Globals {
    // --- Question bank -------------------------------------------------------------------
    TZasobnikOtazek Otazka;                  // the question store, records 0 to 999
    int Nr = 1;                             // question shown in the editor (1-based)
    int NrMax = 0;                          // number of questions in the store
    int cntOT = 0, cntOTBR = 0, cntUZ = 0, cntUZBR = 0; // category counters
    QString testNazev, testDatum, testAutor; // bank header lines
    QString souborTest;                      // full path of the bank file read last
    QString souborTestMem;                   // a bank file to read next without a dialog
    bool diagNacteni = false;                // the last load failed
    QStringList nactenyRadek;                // counted lines of the bank being read (index 0 unused)
    QString otBezOdpovedi;                   // the writer's list of questions without a correct answer
    QStringList poleUZVariant;               // the answer signature table

    // --- Question editor -----------------------------------------------------------------
    bool obrNacti = false; // the next ticked picture slot takes its stored path
    QString obrJmenoOtazka, obrJmenoOTOdpoved;
    QString obrJmenoOdpovedA, obrJmenoOdpovedB, obrJmenoOdpovedC, obrJmenoOdpovedD, obrJmenoOdpovedE,
        obrJmenoOdpovedF, obrJmenoOdpovedG, obrJmenoOdpovedH, obrJmenoOdpovedI;
    // Stored pictures that the editor could not show and dropped from their questions since
    // the last reset; the save names them before it writes the bank without them.
    QList<TZtracenyObrazek> ztraceneObrazky;
    bool nacteniTestu = false;   // the last "Načíst test" loaded a bank with questions
    bool zobrazVystrahu = false; // show the editor's warning when its tab is next shown

    // --- Test header ---------------------------------------------------------------------
    QString souborHlavicka; // full path of the header file chosen last

    // --- Test assembly -------------------------------------------------------------------
    int cntPosKopie = 1;                                  // variants of a run
    int cntPosOT = 0, cntPosUZ = 0, cntPosOTBR = 0, cntPosUZBR = 0; // requested counts
    QString testID;                                       // identification line of the variant
    int memPocetTestu = 1;                                // variants remembered while mixing is off
    bool proceduraObrazku = false;                        // the last picture block put a picture in

    // --- PDF output ----------------------------------------------------------------------
    bool tiskNedeleneOtazky = true; // do not split question texts after pictures
    int pdfFontX = 0, pdfFontY = 0, pdfOdsazeniZleva = 0;
    QString pdfPDFJmenoSouboru;
    QString pdfCasGenerovani;

    // --- Application shell ---------------------------------------------------------------
    QString appFont = QStringLiteral("Liberation Mono");
};
