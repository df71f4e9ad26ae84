// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenzfenster/Permanenzfenster.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <fstream>
#include <sstream>

#include "core/zitat.h"
#include "permanenz/leser.h"
#include "permanenz/niederschrift.h"
#include "permanenz/saetze.h"
#include "permanenz/spalten.h"
#include "permanenz/wurf.h"
#include "permanenzfenster/Zeilenmodell.h"

namespace kessomat::permanenzfenster {

using namespace kessomat::permanenz;

namespace {

// Reads the bytes as UTF-8, and toStdString writes UTF-8 again, so a name survives the way into
// the combo box and back.
QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

// The entry for spins: Backspace in the empty entry takes the last spin back.
class Coupfeld : public QLineEdit {
public:
    // Optional: while it is empty, Backspace in the empty entry simply does nothing.
    std::function<void()> BeiLeeremRuecktaste;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // The modifiers must be exactly none, so Ctrl+Backspace still reaches the line edit. With
        // text in the entry the key deletes a character as usual and takes no spin back.
        if (event->key() == Qt::Key_Backspace && text().isEmpty() && event->modifiers() == Qt::NoModifier) {
            if (BeiLeeremRuecktaste)
                BeiLeeremRuecktaste();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

// Reads in binary, so the bytes arrive unchanged and lengths counted in the text are lengths in
// the file. Throws when the file cannot be opened.
std::string LiesDatei(const std::filesystem::path &pfad)
{
    std::ifstream datei(pfad, std::ios::binary);
    if (!datei)
        throw Ablagefehler("„" + pfad.string() + "“ lässt sich nicht lesen.");
    std::ostringstream text;
    // Streaming an empty file buffer sets the failbit of the target, but str() still gives the
    // empty string, so an empty file comes back as empty text.
    text << datei.rdbuf();
    return text.str();
}

// The red numbers, as the bet Rouge names them.
bool Rot(int zahl)
{
    // Taken from the table of bets, so the colours of the pad cannot differ from what Rouge pays
    // on. The callers deal with the zero before they ask.
    for (const Satz &satz : Saetze())
        if (satz.Name == "Rouge")
            return satz.Trifft(zahl);
    return false;
}

const QString ImSpeicher = QStringLiteral(" Die Coups bleiben im Speicher; „Speichern unter“ sichert sie.");

} // namespace

// Both windows must work out the same name without talking to each other, so it hangs on the path
// alone. The path is hashed as it is spelt: two spellings of one file give two names. The hash
// also fixes the length: 10 characters of prefix and 16 hex digits make 26, however long the path.
QString Uebergabename(const std::filesystem::path &pfad)
{
    const QString name = QStringLiteral("/kessomat-")
        + QString::fromLatin1(QCryptographicHash::hash(QByteArray::fromStdString(pfad.string()),
                                                       QCryptographicHash::Sha256).toHex().left(16));
    // In the user's runtime folder, where no one else can take the name,
    // as long as the socket's path fits its 107 bytes.
    const QString ordner = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    // Counted in bytes of the local encoding, not in characters, because the limit is in bytes.
    // With 26 bytes for the name the folder may take up to 81; "/run/user/1000" has 14 and gives
    // 40. A longer or unset folder falls back to the temporary one.
    if (!ordner.isEmpty() && (ordner + name).toLocal8Bit().size() <= 107)
        return ordner + name;
    return QDir::tempPath() + name;
}

Permanenzfenster::Permanenzfenster(const std::filesystem::path &ordner, QWidget *parent)
    : QWidget(parent), ablage_(ordner)
{
    // The values shown use the decimal sign of the user's locale. This and Baue come before a
    // permanence is opened, since opening fills the widgets and formats numbers.
    darstellung_ = TextDarstellung(QLocale().decimalPoint().toStdString());
    Baue();

    // The permanence shown last comes first if it still exists, then the first one listed. With
    // neither, a new one is made, so the window does not start without a permanence.
    std::string start;
    const QString zuletzt = QSettings().value(QStringLiteral("zuletzt")).toString();
    const auto namen = ablage_.Namen();
    if (!zuletzt.isEmpty() && ablage_.Gibt(zuletzt.toStdString()))
        start = zuletzt.toStdString();
    else if (!namen.empty())
        start = namen.front();
    if (start.empty())
        Neu();
    else
        Oeffne(start);
}

Permanenzfenster::~Permanenzfenster()
{
    // After closeEvent this finds nothing left to do. It matters when the window is destroyed
    // without having been closed: records under way are still waited for.
    Schliesse();
}

// Builds the widgets once, from top to bottom, and leaves them without values; Oeffne and
// Aktualisiere fill them. Both use the fields set here without testing them, so this must run
// first and to its end.
void Permanenzfenster::Baue()
{
    setWindowTitle(QStringLiteral("Kessomat-Permanenz"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAcceptDrops(true);
    resize(360, 640);

    // Belongs to the window. Widgets made without a parent below get the window as theirs once
    // their layout hangs in this one, so nothing here is deleted by hand.
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(6, 6, 6, 6);
    spalte->setSpacing(4);

    // The permanences: which one, a new one, and the rest in a menu.
    auto *kopf = new QHBoxLayout;
    auswahl_ = new QComboBox;
    auswahl_->setAccessibleName(QStringLiteral("Permanenz"));
    auswahl_->setToolTip(QStringLiteral("Permanenz wechseln (Strg+Bild auf/ab)"));
    auswahl_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // activated comes only from the user's choice. ZeigeListe clears and refills the box in the
    // middle of Oeffne; a signal for every change of index would call Oeffne again from there.
    connect(auswahl_, &QComboBox::activated, this, [this](int i) { Oeffne(auswahl_->itemText(i).toStdString()); });
    // Clicking these leaves the keys with the entry.
    auswahl_->setFocusPolicy(Qt::TabFocus);
    auto *neu = new QPushButton(QStringLiteral("Neu"));
    neu->setFocusPolicy(Qt::TabFocus);
    neu->setAccessibleName(QStringLiteral("Neue Permanenz"));
    neu->setToolTip(QStringLiteral("Neue Permanenz (Strg+N)"));
    connect(neu, &QPushButton::clicked, this, &Permanenzfenster::Neu);
    auto *mehr = new QToolButton;
    mehr->setText(QStringLiteral("☰"));
    mehr->setAccessibleName(QStringLiteral("Menü"));
    mehr->setPopupMode(QToolButton::InstantPopup);
    mehr->setFocusPolicy(Qt::TabFocus);
    auto *menue = new QMenu(mehr);
    menue->setAccessibleName(QStringLiteral("Menü"));
    // Puts one action into the menu and onto the window as well. The window needs it so that the
    // shortcut works while the menu is closed.
    const auto aktion = [this, menue](const QString &text, const QKeySequence &taste, auto slot) {
        QAction *a = menue->addAction(text, this, slot);
        a->setShortcut(taste);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    aktion(QStringLiteral("Neu"), QKeySequence(Qt::CTRL | Qt::Key_N), &Permanenzfenster::Neu);
    aktion(QStringLiteral("Umbenennen …"), QKeySequence(Qt::Key_F2), &Permanenzfenster::FrageUmbenennen);
    aktion(QStringLiteral("Löschen …"), QKeySequence(Qt::CTRL | Qt::Key_Delete), &Permanenzfenster::FrageLoeschen);
    menue->addSeparator();
    aktion(QStringLiteral("Öffnen …"), QKeySequence(Qt::CTRL | Qt::Key_O), &Permanenzfenster::FrageOeffnen);
    aktion(QStringLiteral("Speichern unter …"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
           &Permanenzfenster::FrageSpeichern);
    menue->addSeparator();
    aktion(QStringLiteral("Nächste Permanenz"), QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { Wechsle(1); });
    aktion(QStringLiteral("Vorige Permanenz"), QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { Wechsle(-1); });
    mehr->setMenu(menue);
    kopf->addWidget(auswahl_);
    kopf->addWidget(neu);
    kopf->addWidget(mehr);
    spalte->addLayout(kopf);

    // What the user must know about the permanence shown, with what to do.
    // The labels that show values are read by their texts; their
    // descriptions say what they are.
    hinweis_ = new QLabel;
    hinweis_->setWordWrap(true);
    hinweis_->setAccessibleDescription(QStringLiteral("Hinweis"));
    hinweis_->setStyleSheet(QStringLiteral("background: #fff3c4; color: #3a2c00; padding: 3px;"));
    // Hinweis shows or hides these two buttons together with the text: this one while another
    // window writes the file, the next one while the spins are kept in memory only.
    uebernehmen_ = new QPushButton(QStringLiteral("Hier übernehmen"));
    uebernehmen_->setAccessibleName(QStringLiteral("Hier übernehmen"));
    connect(uebernehmen_, &QPushButton::clicked, this, &Permanenzfenster::Uebernimm);
    speichernHinweis_ = new QPushButton(QStringLiteral("Speichern unter …"));
    speichernHinweis_->setAccessibleName(QStringLiteral("Speichern unter"));
    connect(speichernHinweis_, &QPushButton::clicked, this, &Permanenzfenster::FrageSpeichern);
    auto *hinweisknoepfe = new QHBoxLayout;
    hinweisknoepfe->addWidget(uebernehmen_);
    hinweisknoepfe->addWidget(speichernHinweis_);
    hinweisknoepfe->addStretch();
    spalte->addWidget(hinweis_);
    spalte->addLayout(hinweisknoepfe);

    // The verdict and what stands out most.
    urteil_ = new QLabel;
    urteil_->setWordWrap(true);
    urteil_->setAccessibleDescription(QStringLiteral("Urteil"));
    urteil_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont fett = urteil_->font();
    fett.setBold(true);
    urteil_->setFont(fett);
    spalte->addWidget(urteil_);
    // Five pairs of labels, a finding and under it what it explains. Aktualisiere fills the same
    // five by index, so both loops and the two arrays must change together.
    for (int i = 0; i < 5; ++i) {
        auffaellig_[i] = new QLabel;
        auffaellig_[i]->setWordWrap(true);
        auffaellig_[i]->setAccessibleDescription(QStringLiteral("Auffällig %1").arg(i + 1));
        QFont klein = auffaellig_[i]->font();
        klein.setPointSizeF(klein.pointSizeF() * 0.9);
        auffaellig_[i]->setFont(klein);
        spalte->addWidget(auffaellig_[i]);
        erklaert_[i] = new QLabel;
        erklaert_[i]->setWordWrap(true);
        erklaert_[i]->setAccessibleDescription(QStringLiteral("Erklärt durch Auffällig %1").arg(i + 1));
        erklaert_[i]->setFont(klein);
        erklaert_[i]->setContentsMargins(16, 0, 0, 0);
        erklaert_[i]->hide();
        spalte->addWidget(erklaert_[i]);
    }

    // The entry, its message and the pad.
    auto *eingabezeile = new QHBoxLayout;
    auto *feld = new Coupfeld;
    feld->BeiLeeremRuecktaste = [this] { Zurueck(); };
    eingabe_ = feld;
    eingabe_->setAccessibleName(QStringLiteral("Coup"));
    eingabe_->setPlaceholderText(QStringLiteral("Zahl und Enter"));
    // The entry and the pad both end in Eingabe, so typed and clicked numbers are checked, stored
    // and shown the same way.
    connect(eingabe_, &QLineEdit::returnPressed, this, [this] { Eingabe(eingabe_->text()); });
    coups_ = new QLabel;
    coups_->setAccessibleDescription(QStringLiteral("Anzahl der Coups"));
    eingabezeile->addWidget(eingabe_, 1);
    eingabezeile->addWidget(coups_);
    spalte->addLayout(eingabezeile);
    meldung_ = new QLabel;
    meldung_->setWordWrap(true);
    meldung_->setAccessibleDescription(QStringLiteral("Meldung"));
    meldung_->setStyleSheet(QStringLiteral("color: #a00000;"));
    meldung_->hide();
    spalte->addWidget(meldung_);

    // The pad as the cloth lies beside the wheel: the zero at the left,
    // then twelve columns of three, 3 6 9 ... at the top.
    tafel_ = new QWidget;
    auto *raster = new QGridLayout(tafel_);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setSpacing(2);
    for (int zahl = 0; zahl <= 36; ++zahl) {
        const QString farbe = zahl == 0 ? QStringLiteral("grün") : Rot(zahl) ? QStringLiteral("rot")
                                                                               : QStringLiteral("schwarz");
        auto *taste = new QPushButton(QString::number(zahl));
        taste->setAccessibleName(QStringLiteral("%1 %2").arg(zahl).arg(farbe));
        // Without focus on click the cursor stays in the entry, and pad and keyboard can be mixed
        // freely.
        taste->setFocusPolicy(Qt::NoFocus);
        taste->setMinimumSize(22, 26);
        taste->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const QString hinter = zahl == 0 ? QStringLiteral("#0a7a2f") : Rot(zahl) ? QStringLiteral("#c0142b")
                                                                                 : QStringLiteral("#1b1b1b");
        taste->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: 1px solid #888;"
                                            " border-radius: 2px; padding: 0; font-weight: bold; }"
                                            " QPushButton:pressed { background: #d8a400; }"
                                            " QPushButton:disabled { background: #999; color: #ddd; }").arg(hinter));
        // The number is captured by value, because the loop variable is gone when the click comes.
        connect(taste, &QPushButton::clicked, this, [this, zahl] {
            Eingabe(QString::number(zahl));
        });
        // The zero spans the three rows of column 0. The others fill upwards from the bottom row:
        // 1 goes to row 2, column 1; 3 to row 0, column 1; 4 to row 2, column 2; 36 to row 0,
        // column 12.
        if (zahl == 0)
            raster->addWidget(taste, 0, 0, 3, 1);
        else
            raster->addWidget(taste, 2 - (zahl - 1) % 3, 1 + (zahl - 1) / 3);
    }
    for (int i = 0; i < 3; ++i)
        raster->setRowMinimumHeight(i, 26);
    spalte->addWidget(tafel_);
    auto *unterTafel = new QHBoxLayout;
    zurueck_ = new QPushButton(QStringLiteral("Zurück"));
    zurueck_->setAccessibleName(QStringLiteral("Zurück"));
    zurueck_->setToolTip(QStringLiteral("Den letzten Coup zurücknehmen (Rücktaste im leeren Feld)"));
    zurueck_->setFocusPolicy(Qt::NoFocus);
    connect(zurueck_, &QPushButton::clicked, this, &Permanenzfenster::Zurueck);
    // A new croupier throws differently: the throw lengths start afresh.
    wechsel_ = new QPushButton(QStringLiteral("Croupierwechsel"));
    wechsel_->setAccessibleName(QStringLiteral("Croupierwechsel"));
    wechsel_->setToolTip(QStringLiteral("Ein neuer Croupier: der nächste Coup hat keine Wurfweite (W und Enter im Feld)"));
    wechsel_->setFocusPolicy(Qt::NoFocus);
    connect(wechsel_, &QPushButton::clicked, this, &Permanenzfenster::Wechsel);
    unterTafel->addWidget(wechsel_);
    unterTafel->addStretch();
    unterTafel->addWidget(zurueck_);
    spalte->addLayout(unterTafel);

    // The table of all bets, the wheel, the Ecart curve.
    reiter_ = new QTabWidget;
    reiter_->setAccessibleName(QStringLiteral("Ansichten"));
    tabelle_ = new QTableView;
    tabelle_->setAccessibleName(QStringLiteral("Alle Sätze"));
    modell_ = new Zeilenmodell(this);
    tabelle_->setModel(modell_);
    tabelle_->verticalHeader()->hide();
    tabelle_->horizontalHeader()->setAccessibleName(QStringLiteral("Spaltenköpfe"));
    tabelle_->verticalHeader()->setDefaultSectionSize(tabelle_->fontMetrics().height() + 4);
    tabelle_->horizontalHeader()->setSectionsClickable(true);
    tabelle_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    tabelle_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle_->setWordWrap(false);
    connect(tabelle_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        // The model decides the order and answers with the direction; 0 means unsorted, and then
        // the header shows no arrow.
        const int richtung = modell_->SortiereNach(spalte);
        auto *kopf = tabelle_->horizontalHeader();
        kopf->setSortIndicatorShown(richtung != 0);
        if (richtung != 0) {
            // Most remarkable first is descending for the Ecart's size and
            // the absence, ascending for the p-values.
            const bool absteigend = Spalten()[static_cast<std::size_t>(spalte)].Kopf == "Ecart"
                || Spalten()[static_cast<std::size_t>(spalte)].Kopf == "Ausbleiben";
            // Direction 1 puts the most remarkable first. For "Ecart" that gives true == true and
            // a descending arrow, for a p-value true == false and an ascending one. The other
            // direction turns both round.
            kopf->setSortIndicator(spalte, (richtung == 1) == absteigend ? Qt::DescendingOrder : Qt::AscendingOrder);
        }
        tabelle_->scrollToTop();
    });
    reiter_->addTab(tabelle_, QStringLiteral("Tabelle"));
    kessel_ = new QSvgWidget;
    kessel_->setAccessibleName(QStringLiteral("Kessel"));
    reiter_->addTab(kessel_, QStringLiteral("Kessel"));
    ecart_ = new QSvgWidget;
    ecart_->setAccessibleName(QStringLiteral("Ecart-Verlauf"));
    reiter_->addTab(ecart_, QStringLiteral("Ecart"));
    wurf_ = new QSvgWidget;
    wurf_->setAccessibleName(QStringLiteral("Wurfweiten"));
    reiter_->addTab(wurf_, QStringLiteral("Wurf"));
    // A picture is drawn only while its tab is in front, so changing the tab has to draw it.
    // Without this a picture would stay empty or old until the next spin.
    connect(reiter_, &QTabWidget::currentChanged, this, [this] { ZeigeBilder(); });
    spalte->addWidget(reiter_, 1);

    // Each change of the file starts the timer afresh, so a burst of changes leads to one reload,
    // 30 ms after the last of them.
    nachladen_ = new QTimer(this);
    nachladen_->setSingleShot(true);
    nachladen_->setInterval(30);
    // The state is asked again when the time is up: the window may have taken the file over or
    // moved to another permanence since the change was seen.
    connect(nachladen_, &QTimer::timeout, this, [this] {
        if (zustand_ == Zustand::Anderswo)
            Oeffne(name_);
    });
    beobachter_ = new QFileSystemWatcher(this);
    // Picks the start without arguments; the path that the signal carries is dropped, and the
    // interval set above holds.
    connect(beobachter_, &QFileSystemWatcher::fileChanged, nachladen_, qOverload<>(&QTimer::start));

    eingabe_->setFocus();
}

std::string Permanenzfenster::Quelle() const
{
    return name_;
}

// Lets go of everything tied to the current file: the socket, the watch and the writer. It leaves
// name_, zustand_ and the spins alone, so the caller must set them next. Calling it twice does no
// harm, as each part is tested first.
void Permanenzfenster::Schliesse()
{
    if (server_) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
    // The test is needed because Qt prints a warning when asked to remove an empty list.
    if (!beobachter_->files().isEmpty())
        beobachter_->removePaths(beobachter_->files());
    // Records handed over earlier are waited for before the writer goes and the file becomes free
    // for another window.
    if (schreiber_)
        schreiber_->Warte();
    schreiber_.reset();
}

// Sets the text and both buttons in one step, so no button stays behind from an earlier state. An
// empty text hides the label.
void Permanenzfenster::Hinweis(const QString &text, bool uebernehmen, bool speichern)
{
    hinweis_->setText(text);
    hinweis_->setVisible(!text.isEmpty());
    uebernehmen_->setVisible(uebernehmen);
    speichernHinweis_->setVisible(speichern);
}

// Closes what was open and shows the named permanence in one of three states. If the file can be
// locked, this window writes it; if another window holds it, it is only shown and watched; if it
// cannot be opened or understood, the spins live in memory. Errors end up in the hint and do not
// reach the caller.
void Permanenzfenster::Oeffne(const std::string &name)
{
    // Must be worked out before name_ and zustand_ change: it tells a reload of a permanence
    // merely shown from the opening of another one.
    const bool gleiche = name == name_ && zustand_ == Zustand::Anderswo;
    Schliesse();
    // A reload passes name_ itself by reference, so this can be a self-assignment, which
    // std::string allows.
    name_ = name;
    meldung_->hide();
    const std::filesystem::path pfad = ablage_.Pfad(name);
    Gelesen gelesen;
    QString hinweis;
    try {
        bool besetzt = false;
        // Failing for want of the lock is not an error here: besetzt comes back true and the file
        // is then read without a writer.
        schreiber_ = Schreiber::Oeffne(pfad, besetzt);
        if (besetzt) {
            // A half-written last record is not cut off here as it is below, since the file
            // belongs to the window that is writing it.
            gelesen = LiesGespeichert(LiesDatei(pfad), Lesbar(name));
            zustand_ = Zustand::Anderswo;
            hinweis = QStringLiteral("Diese Permanenz ist in einem anderen Kessomat-Permanenz-Fenster geöffnet und "
                                     "nimmt nur dort Coups an. Hier wird sie nur gezeigt.");
            beobachter_->addPath(QString::fromStdString(pfad.string()));
        } else {
            gelesen = LiesGespeichert(schreiber_->Text(), Lesbar(name));
            if (!gelesen.Abgerissen.empty()) {
                // Cuts the file back to its whole records before anything is added. Otherwise the
                // next record would be joined to the torn piece and spoil both.
                schreiber_->Kuerze(gelesen.Ganz);
                hinweis = QStringLiteral("Der letzte Coup war nur zum Teil geschrieben („%1“) und ist verworfen.")
                              .arg(Q(Lesbar(gelesen.Abgerissen)));
            }
            // The length in bytes of the whole records. Schreibe adds each record to it, and
            // Zurueck sets it anew when it cuts one off.
            ganz_ = gelesen.Ganz;
            zustand_ = Zustand::Schreibt;
            auto *fenster = this;
            schreiber_->BeiFehler = [fenster](const std::string &meldung) {
                // Queued, so Schreibfehler runs from the window's event loop and not in the middle
                // of the writer's call. The message is copied into the call, because the reference
                // ends before the call runs. Calls still waiting are dropped when the window is
                // destroyed.
                QMetaObject::invokeMethod(fenster, [fenster, meldung] { fenster->Schreibfehler(meldung); },
                                          Qt::QueuedConnection);
            };
            // Only the window that holds the file listens, as only that one has something to hand
            // over.
            Horche();
        }
    } catch (const Fehler &fehler) {
        // A file that cannot be written, or is not a permanence: shown as
        // far as it can be read, and never written to.
        schreiber_.reset();
        zustand_ = Zustand::NurImSpeicher;
        hinweis = Q(MitSchlusspunkt(fehler.what())) + ImSpeicher;
        try {
            // When the error came after the spins were read, as when the cutting failed, they are
            // kept. Otherwise the file is read once more without a writer, and if that fails too,
            // the permanence is shown empty.
            if (gelesen.Liste.Coups == 0)
                gelesen = LiesGespeichert(LiesDatei(pfad), Lesbar(name));
        } catch (const Fehler &) {
            gelesen = {};
        }
    }
    // A reload after a change in the file keeps the hint on display. It may say more than the
    // general one, for instance that the file was handed over or that taking it over failed.
    if (gleiche && zustand_ == Zustand::Anderswo)
        hinweis = hinweis_->text();
    // Moves the spins out of gelesen, which must not be read after this.
    stand_.Setze(std::move(gelesen.Liste), std::move(gelesen.Spins));
    Hinweis(hinweis, zustand_ == Zustand::Anderswo, zustand_ == Zustand::NurImSpeicher);
    QSettings().setValue(QStringLiteral("zuletzt"), Q(name));
    ZeigeListe();
    Aktualisiere();
}

// Opens the socket on which another window can ask for this file. To be called only with the lock
// held and name_ already set, since the socket's name comes from it.
void Permanenzfenster::Horche()
{
    const QString name = Uebergabename(ablage_.Pfad(name_));
    // The window that wrote it before has ended (it held the lock this
    // one now holds), and left its socket behind.
    QLocalServer::removeServer(name);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Without a socket the window goes on writing and merely cannot be asked. One that tries gets
    // an error from its own socket, opens the file and finds it still held.
    if (!server_->listen(name))
        return;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several connections, so all that wait are fetched. server_ is
        // tested each time round because Abgeben sets it to null.
        while (QLocalSocket *anfrage = server_ ? server_->nextPendingConnection() : nullptr) {
            connect(anfrage, &QLocalSocket::disconnected, anfrage, &QObject::deleteLater);
            connect(anfrage, &QLocalSocket::readyRead, this, [this, anfrage] {
                // The request may arrive in pieces; until the line is complete, the next readyRead
                // is awaited.
                if (!anfrage->canReadLine())
                    return;
                if (anfrage->readLine().trimmed() != "gib")
                    return;
                // The order matters: the file is free before the answer says so, because the other
                // window opens it as soon as it hears something.
                Abgeben();
                anfrage->write("frei\n");
                // Sends the answer at once. The socket is a child of the server, which Abgeben has
                // marked for deletion, so the bytes must not wait for the event loop.
                anfrage->flush();
            });
        }
    });
}

// Gives the file up to the window that asked and goes on showing it. The last records are waited
// for before the writer goes, so the other window reads all of them.
void Permanenzfenster::Abgeben()
{
    if (zustand_ != Zustand::Schreibt)
        return;
    // Runs inside a signal of a socket that is a child of this server. Deleting the server at
    // once, as Schliesse does, would destroy that socket before it has answered; so the deletion
    // is left to the event loop and only the field is emptied now.
    QLocalServer *server = server_;
    server_ = nullptr;
    if (server) {
        server->close();
        server->deleteLater();
    }
    schreiber_->Warte();
    schreiber_.reset();
    zustand_ = Zustand::Anderswo;
    // From here on the records of the other window arrive as changes of the file, which the timer
    // turns into reloads.
    beobachter_->addPath(QString::fromStdString(ablage_.Pfad(name_).string()));
    Hinweis(QStringLiteral("Diese Permanenz ist in einem anderen Kessomat-Permanenz-Fenster übernommen worden und "
                           "nimmt nur dort Coups an. Hier wird sie nur gezeigt."),
            true, false);
    Aktualisiere();
}

void Permanenzfenster::Uebernimm()
{
    if (zustand_ != Zustand::Anderswo)
        return;
    // Asked without waiting here: the other window stores everything it
    // has, frees the file and answers; then this one opens it. When no
    // window answers (it has ended), the file is free already.
    auto *frage = new QLocalSocket(this);
    // A child of the socket, so it ends with it and cannot fire later.
    auto *frist = new QTimer(frage);
    frist->setSingleShot(true);
    // The answer, an error and the timeout all lead here, and more than one of them may come. The
    // mark on the socket lets only the first through, so the file is opened once per request.
    const auto fertig = [this, frage] {
        if (frage->property("fertig").toBool())
            return;
        frage->setProperty("fertig", true);
        // Called from a signal of this very socket, which therefore must not be deleted on the
        // spot.
        frage->deleteLater();
        Oeffne(name_);
        // Whether the takeover worked is decided by opening, not by the words of the answer. Still
        // held means that the other window did not let go, and the hint says so.
        if (zustand_ == Zustand::Anderswo)
            Hinweis(QStringLiteral("Die Permanenz ließ sich nicht übernehmen: das andere Fenster gibt sie nicht "
                                   "frei."),
                    true, false);
    };
    connect(frage, &QLocalSocket::connected, frage, [frage] {
        frage->write("gib\n");
        frage->flush();
    });
    connect(frage, &QLocalSocket::readyRead, this, fertig);
    connect(frage, &QLocalSocket::errorOccurred, this, fertig);
    connect(frist, &QTimer::timeout, this, fertig);
    // Ends the wait for a window that accepts the connection but does not answer.
    frist->start(3000);
    // Comes last, since connecting may report success or failure from within the call, and the
    // handlers must be in place by then.
    frage->connectToServer(Uebergabename(ablage_.Pfad(name_)));
}

// Changes to keeping the spins in memory; what is already there stays and can be saved elsewhere.
// The call may arrive late through the event loop, so it counts only while this window writes, and
// a second error does not replace the first message.
void Permanenzfenster::Schreibfehler(const std::string &meldung)
{
    if (zustand_ != Zustand::Schreibt)
        return;
    zustand_ = Zustand::NurImSpeicher;
    Hinweis(Q(MitSchlusspunkt(meldung)) + ImSpeicher, false, true);
    Aktualisiere();
}

void Permanenzfenster::Melde(const QString &text)
{
    meldung_->setText(text);
    meldung_->setVisible(!text.isEmpty());
}

// Takes one number, several, or a change of croupier. The text stays in the entry when something
// is wrong with it, so it can be corrected, and is cleared only when all of it was taken.
void Permanenzfenster::Eingabe(const QString &text)
{
    if (zustand_ == Zustand::Anderswo)
        return;
    if (text.trimmed().isEmpty())
        return;
    // A change of croupier alone (the reader wants a spin in a text).
    if (text.trimmed() == QString::fromUtf8(Croupierwechsel.data(), static_cast<qsizetype>(Croupierwechsel.size()))) {
        Wechsel();
        eingabe_->clear();
        return;
    }
    // The table tool's reader says what is wrong with the text.
    Eingelesen spins;
    try {
        // The whole text is read before the first spin is taken, so a mistake anywhere in it
        // leaves the permanence as it was.
        spins = LiesText(text.toStdString(), "Eingabe");
    } catch (const Fehler &fehler) {
        Melde(Q(MitSchlusspunkt(fehler.what())));
        return;
    }
    try {
        // The spins and the changes of croupier in the order typed.
        const auto &wechsel = spins.Spins.Wechselstellen();
        auto naechster = wechsel.begin();
        // Runs one step past the last spin, so a change at the very end counts too. With two spins
        // and a change at index 1: first spin, change, second spin; at index 2 the change comes in
        // the last round, just before the break.
        for (std::uint64_t i = 0;; ++i) {
            for (; naechster != wechsel.end() && *naechster == i; ++naechster)
                TippeWechsel();
            if (i == spins.Spins.Groesse())
                break;
            Tippe(spins.Spins[i]);
        }
    } catch (const Fehler &fehler) {
        // The spins before the failing one are already taken, so the window is brought up to date
        // even though the text is refused.
        Melde(Q(MitSchlusspunkt(fehler.what())));
        Aktualisiere();
        return;
    }
    Melde({});
    eingabe_->clear();
    Aktualisiere();
}

void Permanenzfenster::Tippe(int zahl)
{
    // The spin before is on the disk before this one is taken.
    if (schreiber_ && zustand_ == Zustand::Schreibt)
        schreiber_->Warte();
    // The memory takes the spin before the file does: if it throws, no record is written for a
    // spin that does not count.
    stand_.Tippe(zahl);
    Schreibe(Satzende(zahl));
}

void Permanenzfenster::TippeWechsel()
{
    // The same order as in Tippe: wait for the record before, change the memory, then write.
    if (schreiber_ && zustand_ == Zustand::Schreibt)
        schreiber_->Warte();
    // A change right after another is the same change: nothing to store.
    if (stand_.Wechsel())
        Schreibe(Wechselsatz());
}

// Adds a record only while this window writes the file. In the other states it does nothing, and
// the spin stays in memory alone.
void Permanenzfenster::Schreibe(const std::string &satz)
{
    if (schreiber_ && zustand_ == Zustand::Schreibt) {
        schreiber_->Schreibe(satz);
        ganz_ += satz.size();
    }
}

void Permanenzfenster::Wechsel()
{
    // Keeping in memory only is no obstacle here: the change then counts for the throw lengths
    // without being stored.
    if (zustand_ == Zustand::Anderswo)
        return;
    TippeWechsel();
    Melde({});
    Aktualisiere();
}

// Takes back the last step, a change of croupier or a spin, in the file and then in memory. The
// file is cut only if it really ends with the record that memory expects.
void Permanenzfenster::Zurueck()
{
    if (zustand_ == Zustand::Anderswo || (stand_.Coups() == 0 && !stand_.EndetMitWechsel()))
        return;
    if (schreiber_ && zustand_ == Zustand::Schreibt) {
        // Text must see the last record, so writing has to be finished before it is read.
        schreiber_->Warte();
        // The last record: a change of croupier, or the last spin.
        const std::string satz = stand_.EndetMitWechsel() ? Wechselsatz()
                                                           : Satzende(stand_.Spins()[stand_.Coups() - 1]);
        try {
            const std::string text = schreiber_->Text();
            // The lengths are compared first, because the subtraction is unsigned and would wrap
            // round for a text shorter than the record. A text of 100 bytes that ends with a
            // record of 3 is cut to 97.
            if (text.size() < satz.size() || text.compare(text.size() - satz.size(), satz.size(), satz) != 0)
                throw Ablagefehler("Die Datei endet nicht mit dem letzten Coup; sie ist anderswo geändert worden.");
            ganz_ = text.size() - satz.size();
            schreiber_->Kuerze(ganz_);
        } catch (const Fehler &fehler) {
            // The step is still taken back in memory below, while the change of state keeps this
            // window from writing to a file it no longer agrees with.
            Schreibfehler(fehler.what());
        }
    }
    stand_.Zurueck();
    Melde({});
    Aktualisiere();
}

// Brings every display in line with stand_ and zustand_. Whatever changes either of them has to
// call this afterwards, as nothing here notices changes by itself.
void Permanenzfenster::Aktualisiere()
{
    const bool nimmt = zustand_ != Zustand::Anderswo;
    tafel_->setEnabled(nimmt);
    // Read-only rather than disabled: the window keeps the keyboard, and
    // keys typed into it never reach another window.
    eingabe_->setReadOnly(!nimmt);
    eingabe_->setPlaceholderText(nimmt ? QStringLiteral("Zahl und Enter") : QStringLiteral("nur Anzeige"));
    zurueck_->setEnabled(nimmt && (stand_.Coups() > 0 || stand_.EndetMitWechsel()));
    wechsel_->setEnabled(nimmt && !stand_.EndetMitWechsel());
    coups_->setText(QStringLiteral("Coups: %1").arg(stand_.Coups()));
    urteil_->setText(Q(stand_.Satz(darstellung_)));
    const auto auffaellige = stand_.Auffaelligste(darstellung_);
    for (std::size_t i = 0; i < 5; ++i) {
        QLabel *feld = auffaellig_[i];
        // With fewer than five findings the labels left over are hidden, or they would still show
        // those of an earlier state.
        if (i >= auffaellige.size()) {
            feld->hide();
            erklaert_[i]->hide();
            continue;
        }
        const Auffaelligkeit &a = auffaellige[i];
        // As the page writes them; only what stands out however often one
        // looks is marked, and says so.
        QString werte = QStringLiteral("%1 Treffer, erwartet %2 · Ecart %3 · p-Wert %4 %")
                            .arg(Q(a.Treffer), Q(a.Erwartet), Q(a.Ecart), Q(a.PWert));
        // An empty text means that there is no such value for this finding, so the part is left
        // out rather than shown blank.
        if (!a.PWertJederzeitHolm.empty())
            werte += QStringLiteral(" · p-Wert (jederzeit, Holm) %1 %").arg(Q(a.PWertJederzeitHolm));
        werte += QStringLiteral(" · p-Wert (Kessel) %1 %").arg(Q(a.PWertKessel));
        feld->setText(Q(a.Name) + (a.Auffaellig ? QStringLiteral(" – auffällig") : QString()) + QStringLiteral(": ")
                      + werte);
        feld->setToolTip(Q(a.Zahlen));
        feld->setStyleSheet(a.Auffaellig ? QStringLiteral("color: #8a1c00; font-weight: bold;") : QString());
        feld->show();
        // What this cause explains, listed under it rather than as findings
        // of their own: a hot pocket explains some hundred bets and arcs,
        // so the first two and how many more.
        constexpr std::size_t Genannt = 2;
        QStringList erklaert;
        for (std::size_t e = 0; e < std::min(Genannt, a.Erklaert.size()); ++e)
            erklaert << Q(a.Erklaert[e]);
        QString zeile = erklaert.join(QStringLiteral(", "));
        // With 100 bets explained the line names two and adds "und 98 weitere"; with two or fewer
        // there is no such ending.
        if (a.Erklaert.size() > Genannt)
            zeile += QStringLiteral(" und %1 weitere").arg(a.Erklaert.size() - Genannt);
        erklaert_[i]->setText(zeile.isEmpty() ? QString() : QStringLiteral("Erklärt: ") + zeile);
        erklaert_[i]->setVisible(!zeile.isEmpty());
    }
    // The model gets a pointer to the rows held by stand_, not rows of its own, so it is told
    // again after each change.
    modell_->Zeige(&stand_.Zeilen(), darstellung_);
    ZeigeBilder();
}

// Does nothing while the table is in front. Aktualisiere calls it after a change of the spins, the
// tabs after a change of the view, so the picture in view is up to date in both cases.
void Permanenzfenster::ZeigeBilder()
{
    // Only the picture in view is drawn, in its own proportions.
    if (reiter_->currentWidget() == kessel_) {
        kessel_->load(QByteArray::fromStdString(stand_.Kesselbild(darstellung_)));
        // By default the renderer stretches a picture to fill the widget, which would make the
        // wheel an ellipse.
        kessel_->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    } else if (reiter_->currentWidget() == ecart_) {
        ecart_->load(QByteArray::fromStdString(stand_.Ecartbild(Lesbar(Quelle()), darstellung_)));
        ecart_->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    } else if (reiter_->currentWidget() == wurf_) {
        wurf_->load(QByteArray::fromStdString(stand_.Wurfbild(darstellung_)));
        wurf_->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    }
}

void Permanenzfenster::ZeigeListe()
{
    QStringList namen;
    for (const std::string &name : ablage_.Namen())
        namen << Q(name);
    // A permanence kept in memory only is in the list too.
    if (!namen.contains(Q(name_)))
        namen << Q(name_);
    // Neither clearing nor setting the index emits activated, so refilling the box opens nothing.
    auswahl_->clear();
    auswahl_->addItems(namen);
    auswahl_->setCurrentIndex(namen.indexOf(Q(name_)));
}

void Permanenzfenster::Wechsle(int schritt)
{
    const int n = auswahl_->count();
    if (n < 2)
        return;
    // In C++ the remainder keeps the sign, so n is added and the remainder taken again. With three
    // entries, one step back from 0 gives -1, then 2; one step on from 2 gives 3, then 0.
    const int i = ((auswahl_->currentIndex() + schritt) % n + n) % n;
    Oeffne(auswahl_->itemText(i).toStdString());
}

void Permanenzfenster::Neu()
{
    // The name goes down to the minute only, so a second permanence in the same minute asks for
    // the same one; FreierName is there to find one not yet taken.
    const std::string name =
        ablage_.FreierName(QStringLiteral("Permanenz vom %1").arg(QDateTime::currentDateTime().toString(
            QStringLiteral("dd.MM., HH:mm"))).toStdString());
    try {
        ablage_.Anlege(name);
    } catch (const Fehler &fehler) {
        // Kept in memory, said at once.
        Schliesse();
        name_ = name;
        zustand_ = Zustand::NurImSpeicher;
        stand_.Setze({}, {});
        Hinweis(Q(MitSchlusspunkt(fehler.what())) + ImSpeicher, false, true);
        ZeigeListe();
        Aktualisiere();
        eingabe_->setFocus();
        return;
    }
    Oeffne(name);
    eingabe_->setFocus();
}

// Takes the spins of a file into a new permanence and does not write to the file itself. False
// means that it could not be read, and then the permanence shown stays as it was.
bool Permanenzfenster::Importiere(const QString &pfad)
{
    const QFileInfo info(pfad);
    Eingelesen gelesen;
    try {
        gelesen = LiesText(LiesDatei(pfad.toStdString()), Lesbar(info.fileName().toStdString()));
    } catch (const Fehler &fehler) {
        QMessageBox::warning(this, QStringLiteral("Öffnen"), Q(MitSchlusspunkt(fehler.what())));
        return false;
    }
    // Only the last suffix goes: "a.b.txt" becomes "a.b".
    std::string wunsch = info.completeBaseName().toStdString();
    // Pruefe answers with what is wrong with a name, and with an empty text when nothing is.
    if (!Ablage::Pruefe(wunsch).empty())
        wunsch = "Permanenz";
    const std::string name = ablage_.FreierName(wunsch);
    const std::string text = Niederschrift(gelesen.Spins, 0, gelesen.Spins.Groesse());
    try {
        ablage_.Anlege(name, text);
    } catch (const Fehler &fehler) {
        Schliesse();
        name_ = name;
        zustand_ = Zustand::NurImSpeicher;
        // The spins were read and only storing them failed, so they are shown from memory and the
        // import counts as done. They may be moved away here because the text for the file has
        // already been made from them.
        stand_.Setze(std::move(gelesen.Liste), std::move(gelesen.Spins));
        Hinweis(Q(MitSchlusspunkt(fehler.what())) + ImSpeicher, false, true);
        ZeigeListe();
        Aktualisiere();
        return true;
    }
    Oeffne(name);
    return true;
}

// True when the permanence bears the new name afterwards, which includes the case that it already
// did.
bool Permanenzfenster::Umbenenne(const std::string &neu)
{
    if (neu == name_)
        return true;
    try {
        if (zustand_ == Zustand::Anderswo)
            throw Ablagefehler("Diese Permanenz ist in einem anderen Fenster geöffnet; dort lässt sie sich umbenennen.");
        // No file to rename: the new name is only checked and remembered.
        if (zustand_ == Zustand::NurImSpeicher && !ablage_.Gibt(name_)) {
            if (const std::string falsch = Ablage::Pruefe(neu); !falsch.empty())
                throw Ablagefehler(falsch);
            name_ = neu;
            ZeigeListe();
            return true;
        }
        ablage_.Umbenenne(name_, neu);
    } catch (const Fehler &fehler) {
        QMessageBox::warning(this, QStringLiteral("Umbenennen"), Q(MitSchlusspunkt(fehler.what())));
        return false;
    }
    // The file keeps its spins and its lock; only the way to ask for it changes.
    name_ = neu;
    // The socket's name comes from the path. Left under the old name, it would not be found by a
    // window that works it out from the new one. name_ must be set before Horche, which reads it.
    if (zustand_ == Zustand::Schreibt) {
        if (server_) {
            server_->close();
            delete server_;
            server_ = nullptr;
        }
        Horche();
    }
    QSettings().setValue(QStringLiteral("zuletzt"), Q(name_));
    ZeigeListe();
    return true;
}

// Deletes without asking, then shows another permanence; a new one is made when none is left.
void Permanenzfenster::LoescheOhneFrage()
{
    if (zustand_ == Zustand::Anderswo) {
        QMessageBox::warning(this, QStringLiteral("Löschen"),
                             QStringLiteral("Diese Permanenz ist in einem anderen Fenster geöffnet; dort lässt sie "
                                            "sich löschen."));
        return;
    }
    // The writer and the socket go before the file does, so nothing holds it or is still writing
    // to it.
    Schliesse();
    if (ablage_.Gibt(name_)) {
        try {
            ablage_.Loesche(name_);
        } catch (const Fehler &fehler) {
            QMessageBox::warning(this, QStringLiteral("Löschen"), Q(MitSchlusspunkt(fehler.what())));
            // Schliesse has already given everything up, so the permanence must be opened again to
            // take spins.
            Oeffne(name_);
            return;
        }
    }
    const auto namen = ablage_.Namen();
    if (namen.empty())
        Neu();
    else
        Oeffne(namen.front());
}

void Permanenzfenster::FrageLoeschen()
{
    // "No" is the default button, so a hasty Enter deletes nothing.
    const auto antwort = QMessageBox::question(
        this, QStringLiteral("Permanenz löschen"),
        QStringLiteral("„%1“ mit %2 Coups löschen? Das lässt sich nicht rückgängig machen.")
            .arg(Q(name_))
            .arg(stand_.Coups()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (antwort == QMessageBox::Yes)
        LoescheOhneFrage();
}

void Permanenzfenster::FrageUmbenennen()
{
    bool ok = false;
    const QString neu = QInputDialog::getText(this, QStringLiteral("Permanenz umbenennen"), QStringLiteral("Name:"),
                                              QLineEdit::Normal, Q(name_), &ok);
    // ok tells cancelling from an empty text. Spaces at the ends do not become part of the name.
    if (ok)
        Umbenenne(neu.trimmed().toStdString());
}

void Permanenzfenster::FrageOeffnen()
{
    const QString pfad = QFileDialog::getOpenFileName(this, QStringLiteral("Permanenz öffnen"), QDir::homePath(),
                                                      QStringLiteral("Permanenzen (*.txt *.csv);;Alle Dateien (*)"));
    // An empty path means that the dialogue was cancelled.
    if (!pfad.isEmpty())
        Importiere(pfad);
}

// Writes a copy and changes nothing about the permanence shown: one kept in memory stays in
// memory, and later spins do not reach the saved file.
void Permanenzfenster::FrageSpeichern()
{
    const QString pfad = QFileDialog::getSaveFileName(this, QStringLiteral("Speichern unter"),
                                                      QDir::homePath() + u'/' + Q(name_) + QStringLiteral(".txt"),
                                                      QStringLiteral("Permanenzen (*.txt)"));
    if (!pfad.isEmpty() && !SpeichereUnter(pfad))
        QMessageBox::warning(this, QStringLiteral("Speichern unter"),
                             QStringLiteral("„%1“ ließ sich nicht schreiben.").arg(pfad));
}

bool Permanenzfenster::SpeichereUnter(const QString &pfad)
{
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failure
    // leaves an existing file as it was. It remembers write errors, and commit then returns false;
    // that is why the single writes are not checked.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return false;
    datei.write(Kopfzeile.data(), static_cast<qint64>(Kopfzeile.size()));
    constexpr std::uint64_t Stueck = 1 << 16;
    // Goes in pieces of 65536 spins, so the text of a long permanence is never in memory as a
    // whole. For 70000 spins there are two rounds, and the second asks for more than the 4464
    // left, so Niederschrift has to stop at the last spin. With no spins only the head line is
    // written.
    for (std::uint64_t von = 0; von < stand_.Coups(); von += Stueck) {
        const std::string text = Niederschrift(stand_.Spins(), von, Stueck);
        datei.write(text.data(), static_cast<qint64>(text.size()));
    }
    return datei.commit();
}

void Permanenzfenster::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Permanenzfenster::dropEvent(QDropEvent *event)
{
    // Each local file becomes a permanence of its own, and the last one read stays on display.
    // Addresses that are not local files are passed over.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            Importiere(url.toLocalFile());
    event->acceptProposedAction();
}

void Permanenzfenster::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Typing goes to the entry from the start.
    eingabe_->setFocus(Qt::ActiveWindowFocusReason);
}

void Permanenzfenster::closeEvent(QCloseEvent *event)
{
    // Waits for records still being written and frees the file while the window closes, so another
    // window can take it without asking.
    Schliesse();
    event->accept();
}

} // namespace kessomat::permanenzfenster
