// Every text the player reads: captions, hints, messages, the windows' texts, the lettering of
// the pictures and the info document, by id, as whole sentences. "{1}", "{2}", ... stand for
// what fill() puts in; a translation changes this table alone.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace text {

// Holds the program's texts in one compile-time table and turns them into finished sentences. The
// value of an id is its position in the table, so get() finds a text by plain indexing, str()
// copies it into a string, and fill() replaces its numbered placeholders. A check at compile time
// compares every position with the id stored there; a new id therefore needs its entry at the same
// place in the table. Nothing here changes at run time, so there is no order of calls to keep.
enum class Id {
    // The program and its main window
    appTitle,
    // Must stay different from appTitle, which the start-up error window carries as its caption.
    // The no-break space at the end looks like nothing in an editor but makes the text 9 bytes in
    // UTF-8 instead of 7.
    mainCaption,
    maker,
    copyright,
    // Takes the version as ready text: "1.0" gives "Version 1.0".
    versionCaption,
    hintLineDesigned,
    pointsCaption,
    levelCaption,
    difficultyCaption,
    variantCaption,
    // The blanks around the letter belong to the text, here as in the other difficulty and variant
    // captions. The letters N, M and H also appear as keys in commandLineHelp, helpKeys and
    // guideKeyboardChoices, and have to change together with them.
    difficultyLow,
    difficultyMiddle,
    difficultyHigh,
    // The hints spell the choice out and carry no blanks, so they read properly inside a sentence
    // such as resultsRow.
    difficultyLowHint,
    difficultyMiddleHint,
    difficultyHighHint,
    variantA,
    variantB,
    variantC,
    // The three variant hints count 1 to 3 while the captions, the guide and resultsRow use the
    // letters A to C; variant B is "Variante 2" here.
    variantAHint,
    variantBHint,
    variantCHint,
    dragHint,
    closeHint,
    minimiseHint,
    infoHint,
    // This hint and the next word the action, not the present state: "Ton abstellen" suits the
    // time when the sound is on.
    soundOffHint,
    soundOnHint,
    // Another pair worded by action: this one fits while no level runs, abortHint while one does.
    startHint,
    abortHint,
    timeLimitDesignedHint,
    timeLimitOffHint,
    timeLimitOnHint,
    levelHint,
    volumeHint,
    // Our own notes in the hint line's place
    settingsUnreadable,
    settingsUnsaved,
    newBestTime,
    newBestShots,
    // The singular needs a text of its own, because fill() only inserts and cannot bend a word:
    // newBestShots with "1" would read "1 Schüsse". Whoever picks the id has to tell 1 from the
    // other numbers.
    newBestShot,
    resultsUnreadable,
    resultsUnsaved,
    // The blanks at both ends are part of the caption, as in the other button texts that start and
    // end with one.
    resultsButton,
    resultsHint,
    resultsTitle,
    resultsNone,
    resultsGame,
    resultsShots,
    resultsTime,
    resultsLimit,
    resultsClock,
    // The message windows
    congratulation,
    // Takes the level as text: "2" gives "Level 2 geschafft".
    levelCleared,
    infoError,
    timeUp,
    // The start-up error window (\r breaks the line)
    screenTooSmall,
    // One \r makes two lines, which Label2 of the start-up error window shows above Label3. Here
    // the sizes are filled in, while screenTooSmall has its 995 x 985 written out, so a change of
    // the smallest screen must be made in that text by hand.
    zoomTooLarge,
    programAborted,
    // Lettering of the pictures, drawn at build time
    startButton,
    // The guide says that the start button reads so while a level runs. The guide quotes both
    // letterings, in guideStartButton and guideKeyboardF2, so they must be kept in step.
    endButton,
    timeButton,
    infoButton,
    // The command line ({1} and {2}: the smallest and largest zoom)
    commandLineHelp,
    // Needs three arguments: the two limits and, in quotes, the value that was turned down. With
    // "abc" as the third, the sentence ends in: nicht "abc".
    zoomOutOfRange,
    zoomWithoutValue,
    // Lists the accepted options a second time; a new option has to be added here as well as to
    // commandLineHelp.
    unknownOption,
    // Wraps one of the finished sentences about the command line: main passes the parser's error
    // as {1}. The line breaks are in the text because it is written with fputs, which adds none.
    commandLineError,
    // Ends with a line break of its own, as the help text does.
    versionLicence,
    // What keeps the desktop from the game, and a later start that gets no answer (standard error)
    displayNotNamed,
    // {1} is the reason. The display texts have neither the program's name in front nor a line
    // break at the end, since main adds both when it prints the error of openDesktop.
    displayRefused,
    displayOnlyDriver,
    displayNoScreen,
    displayNoCompositor,
    displayCompositorBrokeOff,
    // There is no blank before {1}, so the argument has to bring its own: " X" gives "fehlt X",
    // while "X" would give "fehltX".
    displayCompositorLacks,
    displayOutOfResources,
    // This and the next two take the name of the display or driver first and the seconds waited
    // second: "wayland-0" and "5" give "Die Wayland-Anzeige „wayland-0“ antwortet nicht (5 s
    // gewartet)".
    displayWaylandSilent,
    displayX11Silent,
    displayDriverSilent,
    displayConnectionLost,
    displayNoBackend,
    // Unlike the display texts above, it carries "kalotta: " and the line break itself, so it is
    // printed as it stands.
    raiseNotTaken,
    // The info document KT_INFO.pdf, block by block
    guideDocumentTitle,
    guideIntro,
    guideGoalHeading,
    // The range of 100 to 200 points, the goal of 0 and the return from level 3 to level 1 are
    // plain words here, not filled in; a change of the rules has to be carried over by hand.
    guideGoal,
    guideBoardHeading,
    // The two supply rows are counted among the 12, which leaves 10 rows for the field proper. The
    // list in brackets names eight signs, one for each colour that has one; black has none.
    guideBoard,
    guideLaunchersHeading,
    guideLaunchers,
    // By these numbers 20 hits in a row take a score of 100 to 0. The same 5 points stand again in
    // guideTips and helpRules.
    guideHit,
    // One hit makes up for five misses, 5 x 1 = 5. A refused shot costs a point too, yet
    // guideResults says that it does not count as a shot; the two statements belong together.
    guideMiss,
    // "Ab Level 3" has to agree with guideLevel, which gives the number of black balls in that
    // level.
    guideBlack,
    guideRefill,
    guideChoicesHeading,
    guideChoices,
    // Quotes the captions N, M and H without the blanks they have on the buttons.
    guideDifficulty,
    guideVariant,
    guideLevel,
    guideTimeLimitHeading,
    // The 120 to 270 seconds are fixed words, that is 2:00 to 4:30 on a clock. The paragraph also
    // covers the grey cover on loss of focus: the click that brings the window back only takes the
    // cover away.
    guideTimeLimit,
    guideButtonsHeading,
    guideStartButton,
    guideSoundButton,
    guideTitleButtons,
    guideDrag,
    // Names the settings file and its folders for an installed and an unpacked game. guideResults
    // relies on it by placing the results file next to this one, and uninstallerConfirm names the
    // folder on Windows.
    guideSettings,
    guideResultsHeading,
    // Shots rank before time: 30 shots in 02:00 stand ahead of 31 in 01:23, and those ahead of 31
    // in 01:30. The sentence quoted in brackets is what recordBoth gives for "31" and "01:23", so
    // the two must keep the same wording.
    guideResults,
    guideKeyboardHeading,
    guideKeyboard,
    guideKeyboardArrows,
    guideKeyboardFire,
    guideKeyboardF2,
    // The keys are described three times, here in the guide, in commandLineHelp and in helpKeys; a
    // changed key touches all three.
    guideKeyboardChoices,
    guideKeyboardEscape,
    // Undo and hint both take the level out of the results. The same condition is repeated for
    // these keys in commandLineHelp and helpKeys, and shotUndone says it during play.
    guideKeyboardMore,
    guideKeyboardMessages,
    guideTipsHeading,
    // Repeats the 1 and 5 points of guideMiss and guideHit in other words.
    guideTips,
    // Help, results, hint
    helpTitle,
    // The rules once more, in short. This is the text that spells out the empty column: the ball
    // flies on to the opposite supply row and is compared with the ball there.
    helpRules,
    helpKeysTitle,
    // A tab parts the key from its meaning and a line break parts the entries. The last entry has
    // no line break, so splitting at the breaks gives 14 rows and no empty one at the end.
    helpKeys,
    // The file name is written out here, as in the guide's mentions of keys and help, while
    // infoNoViewer and infoMissing get it as {1}; renaming the document means changing this
    // caption too.
    helpDocumentButton,
    helpDocumentHint,
    // With "KT_INFO.pdf" it reads "KT_INFO.pdf: Bitte einen PDF-Betrachter installieren."
    infoNoViewer,
    infoMissing,
    // Joins two finished texts: startHint and "F2" give "Level starten (F2)".
    hintWithKey,
    recordBoth,
    // Leaves out {1} but keeps the time as {2}, so one argument list, shots then time, serves all
    // the record texts. fill() passes over an argument that no placeholder names.
    recordBothOneShot,
    recordShots,
    recordOneShot,
    // Uses {2} alone. Given the time as its single argument, it would show "{2}" unreplaced, so
    // the shots must be passed in front even though they do not appear.
    recordTime,
    // For example "B", difficultyMiddleHint, "2" and resultsWithLimit give "Variante B · Mittel ·
    // Level 2 · mit Zeitlimit".
    resultsRow,
    // Starts in lower case, like its counterpart, because it stands at the end of resultsRow and
    // not alone.
    resultsWithLimit,
    resultsWithoutLimit,
    resultsPlayed,
    resultsRank,
    resultsDate,
    // This and the next have one shape: the record as {1} and, in brackets, what belongs to it as
    // {2}.
    resultsFewest,
    resultsFastest,
    resultsNoClear,
    // The guide promises a page for each combination of 3 variants, 3 levels, 3 difficulties and 2
    // kinds of clock, 3 x 3 x 3 x 2 = 54, so the second would read "Seite 2 von 54".
    resultsPage,
    resultsPrevious,
    resultsNext,
    resultsPageHint,
    hintNone,
    // Resume, undo, pause, refused controls
    savedLevelUnreadable,
    levelResumed,
    shotUndone,
    pauseCover,
    refusedDuringLevel,
    // main passes the zoom that did not fit first and the one used second: 200 and 150 give "Zoom
    // 200 % passt nicht" and "mit 150 %". Name and line break are included, since it goes straight
    // to standard error.
    zoomFitted,
    // Browser
    laterTab,
    // The Windows installer and uninstaller
    installerWelcomeTitle,
    // Tells the reader to click on "Weiter", as installerLicenseBottom does; the wording depends
    // on the button having that name.
    installerWelcome,
    installerLicenseTitle,
    installerLicenseSubtitle,
    installerLicenseTop,
    installerLicenseBottom,
    installerFinishRun,
    installerShortcut,
    // The doubled backslash in the table is one in the text. %APPDATA% is no placeholder of fill()
    // and stays as written.
    uninstallerConfirm,
    // Abuse round: the display's troubles after the start
    displayRequestRefused,
    // Not a text: its value is the number of ids before it and gives the table its size, so it
    // must stay last. It has no entry, and get(Id::count) would read past the end of the table.
    count
};

// The position alone would find the text; the id is stored beside it so that tableInOrder() can
// compare the two.
struct Entry {
    Id id;
    // Refers to a string literal, which lasts as long as the program, so a view from get() never
    // goes stale.
    std::string_view text;
};

// The fixed size makes a surplus entry fail to compile. Missing ones would be filled up at the end
// with id 0 and an empty text, which tableInOrder() then finds, because 0 does not match their
// position.
inline constexpr std::array<Entry, static_cast<std::size_t>(Id::count)> table = {{
    // The program and its main window
    {Id::appTitle, "Kalotta"},
    // The main window's caption, by which a second instance finds the first: the title and a no-break space.
    {Id::mainCaption, "Kalotta\u00A0"},
    {Id::maker, "QMV-Software"},
    {Id::copyright, "Copyright (C) 2026 QMV-Software"}, // the executables' version records and --version
    {Id::versionCaption, "Version {1}"},
    {Id::hintLineDesigned, "HINT"},
    {Id::pointsCaption, "Punkte:"},
    {Id::levelCaption, "Level:"},
    {Id::difficultyCaption, "Schwierig:"},
    {Id::variantCaption, "Variante:"},
    {Id::difficultyLow, " N "},
    {Id::difficultyMiddle, " M "},
    {Id::difficultyHigh, " H "},
    {Id::difficultyLowHint, "Niedrig"},
    {Id::difficultyMiddleHint, "Mittel"},
    {Id::difficultyHighHint, "Hoch"},
    {Id::variantA, " A "},
    {Id::variantB, " B "},
    {Id::variantC, " C "},
    {Id::variantAHint, "Variante 1"},
    {Id::variantBHint, "Variante 2"},
    {Id::variantCHint, "Variante 3"},
    {Id::dragHint, "Verschieben"},
    {Id::closeHint, "Programm beenden"},
    {Id::minimiseHint, "Minimieren"},
    {Id::infoHint, "Info anzeigen"},
    {Id::soundOffHint, "Ton abstellen"},
    {Id::soundOnHint, "Ton einschalten"},
    {Id::startHint, "Level starten"},
    {Id::abortHint, "Level abbrechen"},
    {Id::timeLimitDesignedHint, "Zeitlimit nutzen"},
    {Id::timeLimitOffHint, "Zeitlimit aus"},
    {Id::timeLimitOnHint, "Zeitlimit einschalten"},
    {Id::levelHint, "Level wählen"},
    {Id::volumeHint, "Interne Lautstärke"},
    // Our own notes in the hint line's place
    {Id::settingsUnreadable, "Einstellungen konnten nicht gelesen werden"},
    {Id::settingsUnsaved, "Einstellungen konnten nicht gespeichert werden"},
    // A level cleared in a record: {1} the time ("01:23"), the shots.
    {Id::newBestTime, "Neue Bestzeit: {1}"},
    {Id::newBestShots, "Neuer Bestwert: {1} Schüsse"},
    {Id::newBestShot, "Neuer Bestwert: 1 Schuss"},
    {Id::resultsUnreadable, "Bestwerte konnten nicht gelesen werden"},
    {Id::resultsUnsaved, "Bestwerte konnten nicht gespeichert werden"},
    // The results button and window
    {Id::resultsButton, " Bestwerte "},
    {Id::resultsHint, "Bestwerte zeigen"},
    {Id::resultsTitle, "Bestwerte"},
    {Id::resultsNone, "Noch keine Bestwerte: Jeder geschaffte Level zählt."},
    {Id::resultsGame, "Spiel"},
    {Id::resultsShots, "Schüsse"},
    {Id::resultsTime, "Zeit"},
    {Id::resultsLimit, "Zeitlimit"},
    {Id::resultsClock, "Uhr"},
    // The message windows
    {Id::congratulation, "Gratulation"},
    {Id::levelCleared, "Level {1} geschafft"},
    {Id::infoError, "Fehler beim Öffnen der INFO-Datei"},
    {Id::timeUp, "Die Zeit ist abgelaufen"},
    // The start-up error window (\r breaks the line)
    {Id::screenTooSmall, "Die Bildschirmauflösung muss\rmindestens 995 x 985 betragen."},
    // A zoom named on the command line that the screen cannot hold: {1} percent, {2} x {3} pixels.
    {Id::zoomTooLarge, "Zoom {1} %: Die Auflösung muss\rmindestens {2} x {3} betragen."},
    {Id::programAborted, "Das Programm wird abgebrochen"},
    // Lettering of the pictures, drawn at build time
    {Id::startButton, "Start"},
    {Id::endButton, "Ende"},
    {Id::timeButton, "Zeit"},
    {Id::infoButton, "?"},
    // The command line ({1} and {2}: the smallest and largest zoom)
    {Id::commandLineHelp, "Aufruf: kalotta [OPTION]\n"
                          "Kalotta, ein Geschicklichkeitsspiel: Kugeln in die Spalten schießen; zwei gleicher Farbe "
                          "explodieren.\n"
                          "\n"
                          "Optionen:\n"
                          "  --zoom=PROZENT  die Fenster in PROZENT ({1} bis {2}) ihrer Größe zeichnen\n"
                          "                  (auch: --zoom PROZENT)\n"
                          "  --zoom=fit      so groß, wie der Bildschirm es erlaubt\n"
                          "  --help          diese Hilfe zeigen und enden\n"
                          "  --version       die Version zeigen und enden\n"
                          "\n"
                          "Ohne --zoom entscheidet die Zeile \"Zoom\" der Einstellungsdatei (eine Prozentzahl oder\n"
                          "fit; passt das Fenster so nicht, die größte, bei der es passt), sonst die Skalierung\n"
                          "des Desktops ab 2, sonst 100; passt das Fenster bei 100 nicht, wird es eingepasst.\n"
                          "Ein --zoom der Befehlszeile wird nicht gespeichert.\n"
                          "\n"
                          "Tasten:\n"
                          "  Pfeile, Pos1, Ende       Feder wählen\n"
                          "  Leertaste, Eingabe       Feder spannen (drücken) und schießen (loslassen)\n"
                          "  F2                       Level starten oder abbrechen\n"
                          "  N, M, H                  Schwierigkeit niedrig, mittel, hoch\n"
                          "  V, L                     nächste Variante, nächster Level (mit Umschalt: vorige)\n"
                          "  Z, T                     Zeitlimit, Töne ein oder aus\n"
                          "  P, Pause                 Pause, Spielfeld verdeckt; Taste oder Klick: weiter\n"
                          "  B                        Bestwerte zeigen\n"
                          "  F3                       Tipp: eine Feder, deren Schuss explodiert (dann kein Bestwert)\n"
                          "  Strg+Z                   den letzten Schuss zurücknehmen (dann kein Bestwert)\n"
                          "  F1                       Hilfe: Regeln und Tasten, von dort die Anleitung KT_INFO.pdf\n"
                          "  Strg+Plus, Strg+Minus    Zoom eine Stufe größer, kleiner (wird gespeichert)\n"
                          "  Strg+0                   Zoom 100 %\n"
                          "  Eingabe, Leertaste, Esc  ein Meldungsfenster schließen\n"
                          "  Esc                      das Spiel beenden; ein laufender Level kommt wieder\n"},
    {Id::zoomOutOfRange, "--zoom erwartet eine Prozentzahl von {1} bis {2} oder \"fit\", nicht \"{3}\""},
    {Id::zoomWithoutValue, "--zoom ohne Wert (eine Prozentzahl oder \"fit\")"},
    {Id::unknownOption,
     "unbekannte Option \"{1}\"; es gibt --zoom=PROZENT, --zoom=fit, --zoom PROZENT, --help und --version"},
    {Id::commandLineError, "kalotta: {1}\nMehr mit \"kalotta --help\".\n"},
    // What --version prints below the version and the copyright line, as GNU programs word it.
    {Id::versionLicence, "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
                         "Die eingebauten Schriften Liberation Sans stehen unter der SIL Open Font License 1.1.\n"
                         "Dies ist freie Software: Sie dürfen sie ändern und weitergeben.\n"
                         "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n"},
    {Id::displayNotNamed, "Die Anzeige lässt sich nicht öffnen: weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt"},
    {Id::displayRefused, "Die Anzeige lässt sich nicht öffnen: {1}"},
    {Id::displayOnlyDriver, "Die Anzeige lässt sich nicht öffnen (nur der Videotreiber „{1}“ ist vorhanden)"},
    {Id::displayNoScreen, "Die Anzeige lässt sich nicht öffnen: sie hat keinen Bildschirm"},
    {Id::displayNoCompositor, "Die Anzeige lässt sich nicht öffnen: unter {1} antwortet kein Wayland-Compositor"},
    {Id::displayCompositorBrokeOff,
     "Die Anzeige lässt sich nicht öffnen: der Wayland-Compositor hat die Verbindung abgebrochen"},
    {Id::displayCompositorLacks, "Die Anzeige lässt sich nicht öffnen: dem Wayland-Compositor fehlt{1}"},
    {Id::displayOutOfResources, "Die Anzeige lässt sich nicht öffnen: das System gibt zu wenig Mittel"},
    {Id::displayWaylandSilent, "Die Wayland-Anzeige „{1}“ antwortet nicht ({2} s gewartet)"},
    {Id::displayX11Silent, "Die Anzeige „{1}“ antwortet nicht ({2} s gewartet)"},
    {Id::displayDriverSilent, "Die Anzeige des Videotreibers „{1}“ antwortet nicht ({2} s gewartet)"},
    {Id::displayConnectionLost, "Die Verbindung zum Wayland-Compositor ist abgerissen: {1}"},
    {Id::displayNoBackend, "Diese Ausgabe des Spiels kann auf dieser Oberfläche nichts zeigen"},
    {Id::raiseNotTaken,
     "kalotta: Das Spiel läuft schon, hat die Bitte, sein Fenster nach vorn zu holen, aber nicht angenommen\n"},
    // The info document KT_INFO.pdf, block by block
    {Id::guideDocumentTitle, "Kalotta – Anleitung"},
    {Id::guideIntro, "Ein Geschicklichkeits- und Denkspiel mit Kugeln. Diese Anleitung erklärt das Spielfeld, die "
                     "Regeln und alle Schaltflächen."},
    {Id::guideGoalHeading, "Ziel des Spiels"},
    {Id::guideGoal, "Jeder Level beginnt mit einem Punktestand zwischen 100 und 200, der rechts neben dem Spielfeld "
                    "unter „Punkte:“ steht. Er muss auf 0 gebracht werden. Ist das geschafft, ist der Level gewonnen, "
                    "und es geht mit dem nächsten Level weiter (nach Level 3 wieder mit Level 1)."},
    {Id::guideBoardHeading, "Das Spielfeld"},
    {Id::guideBoard, "Das Feld hat 13 Spalten und 12 Reihen. Die oberste und die unterste Reihe sind Vorratsreihen: "
                     "Sie halten in jeder Spalte eine Kugel, die als Nächstes abgeschossen werden kann. Die Reihen "
                     "dazwischen sind das eigentliche Spielfeld. Jede Kugelfarbe trägt zusätzlich ein eigenes Zeichen "
                     "(Kreuz, Raute, Ring, Quadrat, Balken, Stern, Punkt, Dreieck), damit sich die Farben auch ohne "
                     "Farbensehen unterscheiden lassen; die schwarzen Kugeln tragen keines."},
    {Id::guideLaunchersHeading, "Die Federn"},
    {Id::guideLaunchers, "Über und unter jeder Spalte sitzt eine Feder. Leuchtet sie unter dem Mauszeiger auf, ist sie "
                         "bereit: Drücken spannt sie, Loslassen schießt die Kugel der Vorratsreihe in die Spalte. Die "
                         "Kugel fliegt, bis sie auf die erste Kugel in ihrem Weg trifft."},
    {Id::guideHit,
     "Hat die getroffene Kugel dieselbe Farbe, verschwinden beide in einer Explosion, und der Punktestand sinkt um 5."},
    {Id::guideMiss,
     "Hat sie eine andere Farbe, bleibt die geschossene Kugel vor ihr liegen, und der Punktestand steigt um 1. Ist die "
     "Spalte bis zum Rand gefüllt, wird der Schuss abgewiesen und kostet ebenfalls einen Punkt."},
    {Id::guideBlack, "Schwarze Kugeln (ab Level 3) passen zu nichts; sie lassen sich nicht wegsprengen."},
    {Id::guideRefill, "Nach jedem Schuss rollt eine neue, zufällige Kugel in die Vorratsreihe nach."},
    {Id::guideChoicesHeading, "Schwierigkeit, Variante und Level"},
    {Id::guideChoices,
     "Vor einem Level wählen Sie rechts die Einstellungen. Während ein Level läuft, lassen sie sich nicht ändern."},
    {Id::guideDifficulty, "Schwierig: „N“ (niedrig), „M“ (mittel) oder „H“ (hoch). Mehr Schwierigkeit bringt mehr "
                          "Kugelfarben, mehr Punkte zum Abbauen und ein anderes Zeitlimit."},
    {Id::guideVariant, "Variante: „A“, „B“ oder „C“ wählt eine von drei festen Anfangsstellungen. Dieselbe Variante im "
                       "selben Level beginnt immer gleich, so lässt sich ein Level gezielt üben."},
    {Id::guideLevel, "Level: die Ziffer 1, 2 oder 3 (anklicken zum Wechseln). Höhere Level haben mehr Farben; Level 3 "
                     "bringt sechs schwarze Kugeln ins Spiel."},
    {Id::guideTimeLimitHeading, "Zeitlimit"},
    {Id::guideTimeLimit,
     "Mit der Schaltfläche „Zeit“ schalten Sie das Zeitlimit ein (orange) oder aus (grün). Mit Zeitlimit läuft eine "
     "Uhr von 120 bis 270 Sekunden (je nach Schwierigkeit und Level) rückwärts; ist die Zeit abgelaufen, bevor der "
     "Punktestand 0 erreicht, ist der Level verloren und beginnt von vorn. Ohne Zeitlimit zeigt die Uhr einfach die "
     "gespielte Zeit. Verliert das Fenster den Fokus, wird es grau abgedeckt und die Uhr hält an; der Klick, der es "
     "zurückholt, nimmt nur die Abdeckung weg."},
    {Id::guideButtonsHeading, "Die Schaltflächen"},
    {Id::guideStartButton, "„Start“ beginnt einen Level: Die Kugeln rollen ein, dann sind die Federn bereit. Während "
                           "des Spiels heißt die Schaltfläche „Ende“ und bricht den Level ab."},
    {Id::guideSoundButton, "Der Lautsprecher schaltet die Töne ein und aus; der Schieberegler darunter stellt die "
                           "Lautstärke des Spiels ein."},
    {Id::guideTitleButtons, "„?“ öffnet diese Anleitung, der Strich verkleinert das Fenster, das rote Kreuz beendet "
                            "das Spiel (ebenso die Taste Esc)."},
    {Id::guideDrag, "Am Schriftzug „Kalotta“ oben lässt sich das Fenster verschieben."},
    {Id::guideSettings,
     "Alle Einstellungen (auch der Zoom) werden beim Ändern in der Datei „ktmrk“ gespeichert und beim nächsten Start "
     "wiederhergestellt. Ein installiertes Spiel hält sie in „~/.config/kalotta/ktmrk“ (oder unter "
     "$XDG_CONFIG_HOME/kalotta); ein Spiel, das in einem eigenen Ordner entpackt oder gebaut wurde, neben dem "
     "Programm."},
    {Id::guideResultsHeading, "Bestwerte"},
    {Id::guideResults,
     "Für jede Variante, jeden Level, jede Schwierigkeit und beide Arten der Uhr merkt sich das Spiel, wie oft Sie den "
     "Level begonnen, geschafft und abgebrochen haben, die fünf besten Ergebnisse (die wenigsten Schüsse, bei gleich "
     "vielen die kürzere Zeit) und die wenigsten Schüsse und die kürzeste Zeit überhaupt, jeweils mit dem Datum. Ein "
     "neuer Bestwert wird beim Levelende rechts oben in einem Satz angesagt („Neuer Bestwert: 31 Schüsse in 01:23.“). "
     "Die Schaltfläche „Bestwerte“ unter „Start“ (oder die Taste B) zeigt sie, solange kein Level läuft: eine Seite je "
     "Spielart, zuerst die gewählte; Pfeil links und rechts blättern. Ein abgewiesener Schuss zählt nicht als Schuss. "
     "Die Bestwerte stehen in der Datei „ktbest“ neben „ktmrk“."},
    {Id::guideKeyboardHeading, "Spielen mit der Tastatur"},
    {Id::guideKeyboard,
     "Gespielt werden kann auch ganz mit Tasten; Maus und Tastatur lassen sich frei mischen. Ein heller Rahmen zeigt "
     "die gewählte Feder, zu Beginn die über der ersten Spalte. Sie leuchtet auf, solange sie schießen kann."},
    {Id::guideKeyboardArrows,
     "Pfeil links und rechts wählen die Feder der Nachbarspalte (am Rand geht es auf der anderen Seite weiter), Pos1 "
     "und Ende die der ersten und der letzten Spalte, Pfeil hoch und runter die Feder über und unter der Spalte."},
    {Id::guideKeyboardFire, "Leertaste oder Eingabetaste: Drücken spannt die gewählte Feder, Loslassen schießt."},
    {Id::guideKeyboardF2, "F2 wirkt wie „Start“ und „Ende“."},
    {Id::guideKeyboardChoices, "N, M und H wählen die Schwierigkeit, V die nächste Variante, L den nächsten Level (mit "
                               "Umschalt jeweils die vorige), Z schaltet das Zeitlimit, T die Töne."},
    {Id::guideKeyboardEscape, "Esc beendet das Spiel; ein laufender Level bleibt erhalten und kommt beim nächsten "
                              "Start unter der Pause wieder."},
    {Id::guideKeyboardMore,
     "P oder Pause hält das Spiel an (das Spielfeld wird verdeckt, die Uhr steht); jede Taste oder ein Klick spielt "
     "weiter. Strg+Z nimmt den letzten Schuss zurück; ein Level damit zählt nicht für die Bestwerte. "
     "F1 öffnet die Hilfe mit den Regeln und allen Tasten (und von dort diese Anleitung), B die Bestwerte, F3 einen "
     "Tipp: Eine Feder, deren Schuss explodiert, wird bis zum nächsten Schuss markiert; ein Level mit Tipp zählt nicht "
     "für die Bestwerte. Strg+Plus "
     "und Strg+Minus machen die Fenster eine Stufe größer oder "
     "kleiner (bis zur Größe, die der Bildschirm erlaubt), Strg+0 stellt 100 % ein; die Wahl wird gespeichert."},
    {Id::guideKeyboardMessages, "Eingabetaste, Leertaste oder Esc schließen ein Meldungsfenster wie sein Knopf (Esc "
                                "beendet dann nicht das Spiel)."},
    {Id::guideTipsHeading, "Tipps"},
    {Id::guideTips, "Jeder Fehlschuss erhöht den Punktestand um 1, jeder Treffer senkt ihn um 5. Schauen Sie vor jedem "
                    "Schuss auf beide Vorratsreihen: Passt die Kugel von oben nicht, passt oft die von unten. Volle "
                    "Spalten lassen keine Schüsse mehr zu – halten Sie das Feld offen."},
    // Help, results, hint
    // The help window (F1): its heading, the rules, the keys ("key\tmeaning" a line), the button
    // to the info document and its hint.
    {Id::helpTitle, "Hilfe"},
    {Id::helpRules,
     "Bringen Sie die Punkte rechts auf 0. Die Feder über oder unter einer Spalte schießt die Kugel ihrer "
     "Vorratsreihe in die Spalte, bis zur ersten Kugel in ihrem Weg. Hat diese dieselbe Farbe, explodieren beide, "
     "und die Punkte sinken um 5; sonst bleibt die Kugel vor ihr liegen, und die Punkte steigen um 1. In eine leere "
     "Spalte fliegt die Kugel bis zur gegenüberliegenden Vorratsreihe: Hat die Kugel dort dieselbe Farbe, "
     "explodiert sie mit ihr, sonst bleibt sie vor ihr liegen. Schwarze Kugeln passen zu nichts. Ist die Spalte "
     "voll, wird der Schuss abgewiesen und kostet einen Punkt. Mit Zeitlimit muss der Level geschafft sein, bevor "
     "die Zeit abläuft."},
    {Id::helpKeysTitle, "Tasten"},
    {Id::helpKeys, "Pfeile, Pos1, Ende\tFeder wählen\n"
                   "Leertaste, Eingabe\tFeder spannen (drücken) und schießen (loslassen)\n"
                   "F2\tLevel starten oder abbrechen\n"
                   "N, M, H\tSchwierigkeit niedrig, mittel, hoch\n"
                   "V, L\tnächste Variante, nächster Level (mit Umschalt: vorige)\n"
                   "Z, T\tZeitlimit, Töne ein oder aus\n"
                   "P, Pause\tPause; jede Taste oder ein Klick spielt weiter\n"
                   "B\tBestwerte zeigen\n"
                   "F3, Strg+Z\tTipp, letzten Schuss zurücknehmen (dann kein Bestwert)\n"
                   "F1\tdiese Hilfe\n"
                   "Strg+Plus, Strg+Minus\tZoom eine Stufe größer, kleiner (wird gespeichert)\n"
                   "Strg+0\tZoom 100 %\n"
                   "Eingabe, Leertaste, Esc\tein Meldungsfenster schließen\n"
                   "Esc\tdas Spiel beenden (der Level bleibt)"},
    {Id::helpDocumentButton, " Anleitung öffnen (KT_INFO.pdf) "},
    {Id::helpDocumentHint, "Die ganze Anleitung als PDF-Datei"},
    // Our note when the info document could not be opened: {1} its file name.
    {Id::infoNoViewer, "{1}: Bitte einen PDF-Betrachter installieren."},
    {Id::infoMissing, "{1} fehlt im Ordner des Spiels."},
    // A control's hint with the key that works it: {1} the hint, {2} the key.
    {Id::hintWithKey, "{1} ({2})"},
    // A record, in one sentence, the number kept with its word ({1} the shots, {2} the time;
    // the spaces inside a phrase do not break).
    {Id::recordBoth, "Neuer Bestwert: {1}\u00A0Schüsse in\u00A0{2}."},
    {Id::recordBothOneShot, "Neuer Bestwert: 1\u00A0Schuss in\u00A0{2}."},
    {Id::recordShots, "Neuer Bestwert: {1}\u00A0Schüsse."},
    {Id::recordOneShot, "Neuer Bestwert: 1\u00A0Schuss."},
    {Id::recordTime, "Neue Bestzeit: {2}."},
    // The results window, one combination a page: {1} the variant's letter, {2} the difficulty,
    // {3} the level, {4} the time mode.
    {Id::resultsRow, "Variante {1} · {2} · Level {3} · {4}"},
    {Id::resultsWithLimit, "mit Zeitlimit"},
    {Id::resultsWithoutLimit, "ohne Zeitlimit"},
    {Id::resultsPlayed, "Gespielt: {1} · geschafft: {2} · abgebrochen: {3}"},
    {Id::resultsRank, "Platz"},
    {Id::resultsDate, "Datum"},
    {Id::resultsFewest, "Wenigste Schüsse: {1} ({2})"},
    {Id::resultsFastest, "Kürzeste Zeit: {1} ({2})"},
    {Id::resultsNoClear, "Noch nicht geschafft."},
    {Id::resultsPage, "Seite {1} von {2}"},
    {Id::resultsPrevious, " < "},
    {Id::resultsNext, " > "},
    {Id::resultsPageHint, "Blättern (Pfeil links, Pfeil rechts)"},
    // The hint (F3) where no shot explodes.
    {Id::hintNone, "Gerade explodiert kein Schuss."},
    // Resume, undo, pause, refused controls
    {Id::savedLevelUnreadable, "Gespeicherter Level nicht lesbar, übergangen"},
    {Id::levelResumed, "Level zurück – Taste oder Klick spielt weiter"},
    {Id::shotUndone, "Zurückgenommen – kein Bestwert in diesem Level"},
    {Id::pauseCover, "Pause"},
    {Id::refusedDuringLevel, "Während eines Levels nicht änderbar"},
    {Id::zoomFitted, "kalotta: Zoom {1} % passt nicht auf den Bildschirm, gestartet wird mit {2} %.\n"},
    // Browser
    // A later tab of the game, in the page in the game's place; the first tab plays on.
    {Id::laterTab, "Kalotta läuft schon in einem anderen Tab dieses Browsers."},
    // The Windows installer (written for NSIS by the asset generator). It installs for the
    // current user alone: no system files, no restart. The GPL asks for no consent to play, so
    // its page informs and goes on with Weiter.
    {Id::installerWelcomeTitle, "Kalotta installieren"},
    {Id::installerWelcome,
     "Dieser Assistent installiert Kalotta für Sie allein, ohne Administratorrechte, in Ihren "
     "Benutzerordner, mit einem Eintrag im Startmenü.\n\nKlicken Sie auf Weiter, um fortzufahren."},
    {Id::installerLicenseTitle, "Lizenz"},
    {Id::installerLicenseSubtitle, "Kalotta ist freie Software."},
    {Id::installerLicenseTop, "Kalotta steht unter der GNU General Public License, Version 3 oder später:"},
    {Id::installerLicenseBottom,
     "Zum Spielen brauchen Sie keiner Lizenz zuzustimmen. Die GPL sagt, unter welchen Bedingungen "
     "Sie Kalotta weitergeben und verändern dürfen. Klicken Sie auf Weiter, um fortzufahren."},
    {Id::installerFinishRun, "Kalotta jetzt spielen"},
    {Id::installerShortcut, "Kalotta spielen"},
    {Id::uninstallerConfirm,
     "Kalotta wird aus dem folgenden Ordner entfernt. Ihre Einstellungen und Bestwerte bleiben "
     "erhalten (im Ordner %APPDATA%\\Kalotta); wer sie nicht mehr braucht, löscht diesen Ordner selbst."},
    // Abuse round: the display's troubles after the start
    {Id::displayRequestRefused, "Die Anzeige hat eine Anfrage abgewiesen ({1}); das Spiel läuft weiter"},
}};

// The table lists every id once, in the order of the enumeration.
constexpr bool tableInOrder()
{
    // Two swapped entries show at the first of them: were the entries at 5 and 6 exchanged,
    // table[5].id would be 6 and the result false.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (static_cast<std::size_t>(table[i].id) != i) return false;
    return true;
}
// get() does no search and no check of its own, so a table out of order would show wrong texts
// without an error; this stops the build instead.
static_assert(tableInOrder(), "the text table must list every id in order");

// Usable in constant expressions. Any id but count is a valid index.
constexpr std::string_view get(Id id) { return table[static_cast<std::size_t>(id)].text; }
// For callers that need a string of their own or a terminated one through c_str().
inline std::string str(Id id) { return std::string(get(id)); }

// The text with "{n}" replaced by the n-th of args (counted from 1); a "{n}" without an
// argument stays as it is.
inline std::string fill(Id id, std::initializer_list<std::string_view> args)
{
    const std::string_view t = get(id);
    std::string out;
    // Room for the text and some short insertions; longer ones merely make the string grow.
    out.reserve(t.size() + 16);
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Matches exactly three characters, with one digit from 1 to 9. "{0}" and "{10}" are
        // therefore ordinary text, and the length test keeps a "{" near the end from being read
        // past it.
        if (t[i] == '{' && i + 2 < t.size() && t[i + 1] >= '1' && t[i + 1] <= '9' && t[i + 2] == '}') {
            // Turns the digit into an index from 0: "{2}" gives '2' - '1' = 1, the second
            // argument.
            const auto n = static_cast<std::size_t>(t[i + 1] - '1');
            if (n < args.size()) {
                // The inserted text goes straight to the output and is not searched again, so a
                // "{1}" inside an argument, such as an option typed by the player, stays as typed.
                out += *(args.begin() + n);
                // Two here and one from the loop step over the placeholder: in "Level {1}
                // geschafft" the brace is at 6, i becomes 8, and the loop goes on at 9, the blank.
                i += 2;
                continue;
            }
        }
        // Also reached by a placeholder without an argument, whose brace is copied here and whose
        // digit and closing brace follow in the next rounds. Copying byte by byte keeps umlauts
        // whole, as no byte of a multi-byte UTF-8 character equals "{".
        out += t[i];
    }
    return out;
}

} // namespace text
