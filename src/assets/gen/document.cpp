// The info document KT_INFO.pdf: a two-page German guide to the game, set with cairo.
#include "catalogue.h"

#include <cairo-pdf.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace gen {
namespace {

constexpr double pageW = 595.28, pageH = 841.89, margin = 62;

struct Block {
    enum Kind { Title, Heading, Text, Item } kind;
    const char* text;
};

// The guide, block by block; "Item" paragraphs are set with a bullet.
const Block guide[] = {
    {Block::Title, "Kalotta"},
    {Block::Text, "Ein Geschicklichkeits- und Denkspiel mit Kugeln. Diese Anleitung erklärt das Spielfeld, "
                  "die Regeln und alle Schaltflächen."},
    {Block::Heading, "Ziel des Spiels"},
    {Block::Text, "Jeder Level beginnt mit einem Punktestand zwischen 100 und 200, der rechts neben dem Spielfeld "
                  "unter „Punkte:“ steht. Er muss auf 0 gebracht werden. Ist das geschafft, ist der Level "
                  "gewonnen, und es geht mit dem nächsten Level weiter (nach Level 3 wieder mit Level 1)."},
    {Block::Heading, "Das Spielfeld"},
    {Block::Text, "Das Feld hat 13 Spalten und 12 Reihen. Die oberste und die unterste Reihe sind Vorratsreihen: "
                  "Sie halten in jeder Spalte eine Kugel, die als Nächstes abgeschossen werden kann. Die Reihen "
                  "dazwischen sind das eigentliche Spielfeld. Jede Kugelfarbe trägt zusätzlich ein eigenes "
                  "Zeichen (Kreuz, Raute, Ring, Quadrat, Balken, Stern, Punkt, Dreieck), damit sich die Farben "
                  "auch ohne Farbensehen unterscheiden lassen; die schwarzen Kugeln tragen keines."},
    {Block::Heading, "Die Abschussfedern"},
    {Block::Text, "Über und unter jeder Spalte sitzt eine Feder. Leuchtet sie unter dem Mauszeiger auf, ist sie "
                  "bereit: Drücken spannt sie, Loslassen schießt die Kugel der Vorratsreihe in die Spalte. Die "
                  "Kugel fliegt, bis sie auf die erste Kugel in ihrem Weg trifft."},
    {Block::Item, "Hat die getroffene Kugel dieselbe Farbe, verschwinden beide in einer Explosion, und der "
                  "Punktestand sinkt um 5."},
    {Block::Item, "Hat sie eine andere Farbe, bleibt die geschossene Kugel vor ihr liegen, und der Punktestand "
                  "steigt um 1. Ist die Spalte bis zum Rand gefüllt, wird der Schuss abgewiesen und kostet "
                  "ebenfalls einen Punkt."},
    {Block::Item, "Schwarze Kugeln (ab Level 3) passen zu nichts; sie lassen sich nicht wegsprengen."},
    {Block::Text, "Nach jedem Schuss rollt eine neue, zufällige Kugel in die Vorratsreihe nach."},
    {Block::Heading, "Schwierigkeit, Variante und Level"},
    {Block::Text, "Vor einem Level wählen Sie rechts die Einstellungen. Während ein Level läuft, lassen sie sich "
                  "nicht ändern."},
    {Block::Item, "Schwierig: „N“ (niedrig), „M“ (mittel) oder „H“ (hoch). Mehr Schwierigkeit bringt mehr "
                  "Kugelfarben, mehr Punkte zum Abbauen und ein anderes Zeitlimit."},
    {Block::Item, "Variante: „A“, „B“ oder „C“ wählt eine von drei festen Anfangsstellungen. Dieselbe Variante "
                  "im selben Level beginnt immer gleich, so lässt sich ein Level gezielt üben."},
    {Block::Item, "Level: die Ziffer 1, 2 oder 3 (anklicken zum Wechseln). Höhere Level haben mehr Farben; "
                  "Level 3 bringt sechs schwarze Kugeln ins Spiel."},
    {Block::Heading, "Zeitlimit"},
    {Block::Text, "Mit der Schaltfläche „Zeit“ schalten Sie das Zeitlimit ein (orange) oder aus (grün). Mit "
                  "Zeitlimit läuft eine Uhr von 120 bis 270 Sekunden (je nach Schwierigkeit und Level) rückwärts; "
                  "ist die Zeit abgelaufen, bevor der Punktestand 0 erreicht, ist der Level verloren und beginnt "
                  "von vorn. Ohne Zeitlimit zeigt die Uhr einfach die gespielte Zeit. Verliert das Fenster den "
                  "Fokus, wird es grau abgedeckt und die Uhr hält an."},
    {Block::Heading, "Die Schaltflächen"},
    {Block::Item, "„Start“ beginnt einen Level: Die Kugeln rollen ein, dann sind die Federn bereit. Während des "
                  "Spiels heißt die Schaltfläche „Ende“ und bricht den Level ab."},
    {Block::Item, "Der Lautsprecher schaltet die Töne ein und aus; der Schieberegler darunter stellt die "
                  "Lautstärke des Spiels ein."},
    {Block::Item, "„?“ öffnet diese Anleitung, der Strich verkleinert das Fenster, das rote Kreuz beendet das "
                  "Spiel (ebenso die Taste Esc)."},
    {Block::Item, "Am Schriftzug „Kalotta“ oben lässt sich das Fenster verschieben."},
    {Block::Text, "Alle Einstellungen werden beim Ändern in der Datei „ktmrk“ neben dem Programm gespeichert und "
                  "beim nächsten Start wiederhergestellt."},
    {Block::Heading, "Spielen mit der Tastatur"},
    {Block::Text, "Gespielt werden kann auch ganz mit Tasten; Maus und Tastatur lassen sich frei mischen. Ein "
                  "heller Rahmen zeigt die gewählte Feder, zu Beginn die über der ersten Spalte. Sie leuchtet "
                  "auf, solange sie schießen kann."},
    {Block::Item, "Pfeil links und rechts wählen die Feder der Nachbarspalte (am Rand geht es auf der anderen "
                  "Seite weiter), Pos1 und Ende die der ersten und der letzten Spalte, Pfeil hoch und runter "
                  "die Feder über und unter der Spalte."},
    {Block::Item, "Leertaste oder Eingabetaste: Drücken spannt die gewählte Feder, Loslassen schießt."},
    {Block::Item, "F2 wirkt wie „Start“ und „Ende“."},
    {Block::Item, "N, M und H wählen die Schwierigkeit, V die nächste Variante, L den nächsten Level "
                  "(mit Umschalt jeweils die vorige), Z schaltet das Zeitlimit, T die Töne."},
    {Block::Item, "Esc beendet das Spiel."},
    {Block::Heading, "Tipps"},
    {Block::Text, "Jeder Fehlschuss erhöht den Punktestand um 1, jeder Treffer senkt ihn um 5. Schauen Sie vor "
                  "jedem Schuss auf beide Vorratsreihen: Passt die Kugel von oben nicht, passt oft die von "
                  "unten. Volle Spalten lassen keine Schüsse mehr zu – halten Sie das Feld offen."},
};

class Writer {
public:
    explicit Writer(cairo_t* cr) : cr_(cr) {}

    void block(const Block& b)
    {
        switch (b.kind) {
        case Block::Title:
            useFont(cr_, true, 30);
            cairo_set_source_rgb(cr_, 0.05, 0.35, 0.15);
            line(b.text, margin, 34);
            cairo_set_source_rgb(cr_, 0.0, 0.4, 0.2);
            cairo_rectangle(cr_, margin, y_ - 4, pageW - 2 * margin, 2);
            cairo_fill(cr_);
            y_ += 14;
            break;
        case Block::Heading:
            if (y_ > pageH - margin - 80) newPage();
            y_ += 8;
            useFont(cr_, true, 14);
            cairo_set_source_rgb(cr_, 0.05, 0.35, 0.15);
            line(b.text, margin, 20);
            break;
        case Block::Text: paragraph(b.text, margin); break;
        case Block::Item:
            useFont(cr_, false, 11);
            cairo_set_source_rgb(cr_, 0.05, 0.35, 0.15);
            if (y_ + 15 > pageH - margin) newPage();
            cairo_new_path(cr_); // the text left its current point behind
            cairo_arc(cr_, margin + 6, y_ + 8.2, 2.2, 0, 6.2832);
            cairo_fill(cr_);
            paragraph(b.text, margin + 16);
            break;
        }
    }

private:
    void newPage()
    {
        cairo_show_page(cr_);
        y_ = margin;
    }

    void line(const std::string& text, double x, double height)
    {
        if (y_ + height > pageH - margin) newPage();
        cairo_move_to(cr_, x, y_ + height * 0.78);
        cairo_show_text(cr_, text.c_str());
        y_ += height;
    }

    // Sets a paragraph flush left, breaking lines between words.
    void paragraph(const std::string& text, double x)
    {
        useFont(cr_, false, 11);
        cairo_set_source_rgb(cr_, 0.1, 0.1, 0.1);
        const double width = pageW - margin - x;
        std::istringstream words(text);
        std::string word, current;
        while (words >> word) {
            const std::string trial = current.empty() ? word : current + " " + word;
            cairo_text_extents_t e;
            cairo_text_extents(cr_, trial.c_str(), &e);
            if (e.x_advance > width && !current.empty()) {
                line(current, x, 15);
                current = word;
            } else {
                current = trial;
            }
        }
        if (!current.empty()) line(current, x, 15);
        y_ += 5;
    }

    cairo_t* cr_;
    double y_ = margin;
};

} // namespace

void makeDocument(const std::string& pdfPath)
{
    cairo_surface_t* s = cairo_pdf_surface_create(pdfPath.c_str(), pageW, pageH);
    // Fixed dates and texts, so that every build writes the same file.
    cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_TITLE, "Kalotta – Anleitung");
    cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_AUTHOR, "QMV-Software");
    cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_CREATOR, "Kalotta");
    cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_CREATE_DATE, "2021-12-18T00:00:00Z");
    cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_MOD_DATE, "2021-12-18T00:00:00Z");
    cairo_t* cr = cairo_create(s);
    // A row of balls as a small ornament beside the title.
    for (int i = 0; i < 8; ++i) drawBall(cr, i, pageW - margin - 9 - (7 - i) * 21, margin + 16, 8.5, false);
    Writer w(cr);
    for (const Block& b : guide) w.block(b);
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(s);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "kalotta_assetgen: cannot write %s\n", pdfPath.c_str());
        std::exit(1);
    }
    cairo_surface_destroy(s);
}

} // namespace gen
