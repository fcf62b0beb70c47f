#include "window/main_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>

#include "session/exposure_plan_text.h"
#include "session/limit_table.h"
#include "session/plan_form.h"
#include "table/columns.h"
#include "window/calendar_button.h"
#include "window/flow_layout.h"
#include "window/loose_spin_box.h"
#include "window/picture_delegate.h"
#include "window/plan_table_model.h"
#include "window/tooltip.h"
#include "window/qt_text.h"
#include "zones/zone_offsets.h"

namespace zelvaro {
namespace {

// A width of `chars` characters of the widget's font, as text fields count it.
int char_width(QWidget* widget, int chars) {
    // With a zero 8 pixels wide, 25 characters give 8 × 25 + 12 = 212 pixels. The font is read
    // once, so the fixed widths made from this do not follow a later font change.
    return widget->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 12;
}

QLineEdit* entry(const QString& text, int chars) {
    auto* edit = new QLineEdit(text);
    edit->setFixedWidth(char_width(edit, chars));
    return edit;
}

// The 16 extra pixels come on top of the text width: seven characters of 8 pixels give 56 + 12 +
// 16 = 84. The limits bind the arrows, not the typed text.
LooseSpinBox* spin(double lo, double hi, double step, const QString& text, int chars) {
    auto* box = new LooseSpinBox(lo, hi, step, text);
    box->setFixedWidth(char_width(box, chars) + 16);
    return box;
}

// A limit's spin box as the limit table describes it, with the form's default.
LooseSpinBox* limit_spin(LimitKey key) {
    const LimitRow& row = limit_row(key);
    return spin(row.arrows.minimum, row.arrows.maximum, row.arrows.step, qt_text(form_default(key)), row.field_chars);
}

// The exposure plan's field: the presets and "Eigene …", editable for a list of one's own.
QComboBox* filter_box() {
    auto* box = new QComboBox;
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (std::string_view preset : EXPOSURE_PRESETS) box->addItem(qt_text(preset));
    box->addItem(qt_text(OWN_EXPOSURE_PLAN));
    box->setCurrentIndex(0);
    // "Eigene …" writes out the filters chosen before, to be edited.
    auto chosen = std::make_shared<QString>(box->currentText());
    QObject::connect(box, &QComboBox::editTextChanged, box, [chosen](const QString& text) {
        if (text != qt_text(OWN_EXPOSURE_PLAN)) *chosen = text;
    });
    QObject::connect(box, &QComboBox::textActivated, box, [box, chosen](const QString& text) {
        if (text == qt_text(OWN_EXPOSURE_PLAN)) box->setEditText(qt_text(filter_list_text(chosen->toStdString())));
    });
    box->setFixedWidth(char_width(box, 9) + 24);
    box->view()->setMinimumWidth(char_width(box, 12) + 24);
    return box;
}

// "Fester Versatz" and every zone Qt knows; typing completes on any part of the id ("sydney").
QComboBox* zone_box() {
    auto* box = new QComboBox;
    // Must come before setCompleter, which needs the line edit that only an editable box has.
    box->setEditable(true);
    // Pressing Enter on a typed text must not add it to the list of zones.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItem(FIXED_OFFSET_ZONE);
    for (const std::string& zone : known_zones()) box->addItem(qt_text(zone));
    // The completer searches the box's own model, so it offers the same entries as the list, and
    // the box as its parent frees it. It replaces the box's default completer, which completes
    // from the beginning of an entry only.
    auto* completer = new QCompleter(box->model(), box);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    box->setCompleter(completer);
    // In an editable box this changes the text but not the current index, which stays on the first
    // entry. The chosen zone is therefore to be read from the text.
    box->setCurrentText(DEFAULT_ZONE);
    // Wide enough for "Australia/Sydney" (narrower than as many digits); the list shows the
    // longest ids whole.
    box->setFixedWidth(char_width(box, 14) + 24);
    box->view()->setMinimumWidth(char_width(box, 30) + 24);
    return box;
}

// Builds the bands one by one into `widgets`.
class LayoutBuilder {
public:
    // The date text is used once, as the starting content of the date field.
    explicit LayoutBuilder(const QString& today) : today_(today) {}
    MainWidgets build(QWidget* root);

private:
    QWidget* build_menu_strip();
    QWidget* build_criteria();
    QWidget* build_places();
    QWidget* build_action_bar();
    QWidget* build_table();
    void add_tooltip(QWidget* widget, const QString& text);

    QString today_;
    MainWidgets widgets_;
};

// Makes one tooltip for one widget and keeps the pointer in the result. A caption and its field
// that share a text therefore need two calls, as with the count of targets.
void LayoutBuilder::add_tooltip(QWidget* widget, const QString& text) { widgets_.tooltips.push_back(new Tooltip(widget, text)); }

QWidget* LayoutBuilder::build_menu_strip() {
    auto* strip = new QWidget;
    // Wrapped onto a second line where the window is too narrow, rather than cut a caption.
    auto* layout = new FlowLayout(strip, 6, 4);
    layout->setContentsMargins(10, 8, 10, 0);
    Controls& c = widgets_.controls;
    // The schedule for KStars stands up here: the action bar is full at 1600 pixels, and a second
    // row there would cost the table a row.
    c.save_ekos = new QPushButton("Ekos-Zeitplan speichern unter …");
    layout->addWidget(c.save_ekos);
    add_tooltip(c.save_ekos, "Speichert den Plan als Zeitplan für den Ekos-Scheduler von KStars (Linux, macOS, Windows).");
    // The camera, here too: beside the schedule there is room on every screen, below it a row
    // of the form would cost the table.
    auto add = [&](QWidget* w, const QString& tip) {
        layout->addWidget(w);
        add_tooltip(w, tip);
    };
    const QString equipment_tip = "Teleskop und Kamera: jedes Objekt erhält die Spalte „Bildfeld“, die Vorschau zeigt das "
                                  "Bildfeld am Himmel.";
    add(new QLabel("Ausrüstung"), equipment_tip);
    c.equipment = new QComboBox;
    c.equipment->setFixedWidth(char_width(c.equipment, 14) + 24);
    add(c.equipment, equipment_tip);
    c.edit_equipment = new QPushButton("Ausrüstung …");
    add(c.edit_equipment, "Legt eine Ausrüstung an oder ändert die gewählte: Brennweite, Reduzierer, Pixelzahl und "
                          "Pixelgröße oder Sensorgröße.");
    // The object types, up here for the same reason, as check boxes in the menu of one button.
    c.object_kinds = new QToolButton;
    c.object_kinds->setText("Objektarten");
    c.object_kinds->setPopupMode(QToolButton::InstantPopup);
    auto* kinds = new QMenu(c.object_kinds);
    kinds->setToolTipsVisible(true);
    auto kind = [&](QAction*& action, const char* caption, const QString& tip) {
        action = kinds->addAction(caption);
        action->setCheckable(true);
        action->setChecked(true);
        action->setToolTip(tip);
    };
    kind(c.galaxies, "Galaxien", "Plant Galaxien mit ein.");
    kind(c.nebulae, "Nebel", "Plant Emissions-, Reflexions- und Planetarische Nebel und den Supernova-Überrest mit ein.");
    kind(c.clusters, "Sternhaufen", "Plant offene Sternhaufen und Kugelsternhaufen mit ein.");
    kind(c.other_objects, "Andere", "Plant die übrigen Objekte mit ein: den Doppelstern und die Sternfelder.");
    c.object_kinds->setMenu(kinds);
    add(c.object_kinds, "Welche Objektarten der Nachtplan und die 10 besten Nächte berücksichtigen; anfangs alle.");
    // "Auswahl" of "Nur beste Objekte" beside them: the action bar is full.
    const QString choice_tip =
        "Wonach „Nur beste Objekte“ wählt: Höhe und Helligkeit, oder die längste Zeit am Stück, in der ein Objekt "
        "unter den gewählten Kriterien sichtbar ist (bei gleicher Dauer Höhe und Helligkeit).";
    add(new QLabel("Auswahl"), choice_tip);
    c.best_choice = new QComboBox;
    c.best_choice->addItems({"Höhe und Helligkeit", "Längste Sichtbarkeit"});
    add(c.best_choice, choice_tip);
    c.field_of_view = new QLabel;
    c.field_of_view->setTextFormat(Qt::PlainText);
    add_tooltip(c.field_of_view, "Bildfeld (Bogenminuten) und Abbildungsmaßstab (Bogensekunden je Pixel) der gewählten "
                                 "Ausrüstung.");
    // The status line repeats it when a camera is chosen.
    layout->addWidget(c.field_of_view);
    c.fit_to_frame = new QCheckBox("Passend zum Bildfeld");
    add(c.fit_to_frame, "Mit „Nur beste Objekte“: nur Objekte, die 15 bis 100 % des Bildfelds der gewählten Ausrüstung "
                        "füllen, ohne Mosaik.");
    c.plan_mosaics = new QCheckBox("Mosaik planen");
    add(c.plan_mosaics, "Ziele, die das Bildfeld nicht fasst, werden in den Sequenzen für N.I.N.A. und Ekos als Mosaik "
                        "geplant: je Feld ein Ziel mit eigener Mitte und seinem Anteil der Einzelbilder.");

    c.info = new QPushButton("Info");
    c.help = new QPushButton("Hilfe");
    layout->addWidget(c.info);
    layout->addWidget(c.help);
    add_tooltip(c.help, "Erklärt Kriterien, Zeiten und die Jahresanalyse.");
    add_tooltip(c.info, "Zeigt Programmname, Version, Kontakt und Webseite.");
    return strip;
}

// The saved places and the horizon, in a row of their own above the criteria.
QWidget* LayoutBuilder::build_places() {
    auto* row = new QWidget;
    auto* flow = new FlowLayout(row, 6, 4);
    flow->setContentsMargins(0, 0, 0, 0);
    Controls& c = widgets_.controls;
    auto add = [&](QWidget* w, const QString& tip) {
        flow->addWidget(w);
        add_tooltip(w, tip);
    };
    const QString place_tip = "Gespeicherter Beobachtungsort; die Wahl übernimmt Breite, Länge, Zeitzone und Horizont.";
    add(new QLabel("Beobachtungsort"), place_tip);
    c.saved_place = new QComboBox;
    c.saved_place->setEditable(true);
    c.saved_place->setInsertPolicy(QComboBox::NoInsert);
    c.saved_place->setFixedWidth(char_width(c.saved_place, 18) + 24);
    add(c.saved_place, place_tip);
    c.save_place = new QPushButton("Ort speichern …");
    add(c.save_place, "Speichert Breite, Länge, Zeitzone und Horizont unter einem Namen, auch über das Programmende hinaus.");
    c.delete_place = new QPushButton("Ort löschen");
    add(c.delete_place, "Löscht den gewählten gespeicherten Beobachtungsort.");
    c.choose_horizon = new QPushButton("Horizont …");
    add(c.choose_horizon, "Lädt den Horizont des Orts aus einer Datei (Azimut und Höhe je Zeile, oder .hpts): "
                          "Objekte gelten erst darüber als sichtbar.");
    c.clear_horizon = new QPushButton("Kein Horizont");
    add(c.clear_horizon, "Plant wieder mit flachem Horizont, nur mit der Mindesthöhe.");
    c.horizon = new QLabel("Horizont: flach");
    c.horizon->setTextFormat(Qt::PlainText);
    add(c.horizon, "Der Horizont, mit dem geplant wird.");
    // The Moon rule that follows the phase, the other rule of the real site.
    c.moon_by_phase = new QCheckBox("Mondabstand nach Phase");
    add(c.moon_by_phase, "„Mondabstand °“ gilt voll bei Vollmond und schrumpft mit den Tagen bis zum Vollmond: "
                         "nach „Breite Tage“ auf die Hälfte.");
    auto limit = [&](LimitKey key) {
        const LimitRow& limit_row_of_key = limit_row(key);
        add(new QLabel(qt_text(limit_row_of_key.caption)), qt_text(limit_row_of_key.label_tip));
        LooseSpinBox* box = limit_spin(key);
        add(box, qt_text(limit_row_of_key.field_tip));
        c.limit_fields.push_back({key, box});
        return box;
    };
    c.phase_days = limit(LimitKey::moon_phase_days);
    c.phase_days->setEnabled(false);
    // The sky of the narrowband filters, beside the other Moon rule, while a filter needs it.
    c.narrowband = new QWidget;
    auto* narrowband = new QHBoxLayout(c.narrowband);
    narrowband->setContentsMargins(0, 0, 0, 0);
    narrowband->setSpacing(6);
    for (LimitKey key : {LimitKey::narrowband_moon_distance, LimitKey::narrowband_phase_days, LimitKey::narrowband_sun_limit}) {
        const LimitRow& described = limit_row(key);
        auto* caption = new QLabel(qt_text(described.caption));
        LooseSpinBox* box = limit_spin(key);
        narrowband->addWidget(caption);
        narrowband->addWidget(box);
        add_tooltip(caption, qt_text(described.label_tip));
        add_tooltip(box, qt_text(described.field_tip));
        c.limit_fields.push_back({key, box});
    }
    c.narrowband->setVisible(false);
    flow->addWidget(c.narrowband);
    // The imaging projects, whose seasons are planned at this place: the strip and the action
    // bar have no room left for the button at the window's narrowest and at 1600 pixels.
    c.projects = new QPushButton("Projekte …");
    add(c.projects, "Zeigt die Aufnahmeprojekte: je Objekt Ziel, Aufgenommenes, Geplantes und den Tag der Fertigstellung, "
                    "dazu den Kalender der Saison, geplant an diesem Ort.");
    return row;
}

QWidget* LayoutBuilder::build_criteria() {
    auto* frame = new QGroupBox("Beobachtungsort und Kriterien");
    widgets_.form = frame;
    auto* rows = new QVBoxLayout(frame);
    rows->setContentsMargins(10, 10, 10, 10);
    rows->setSpacing(6);
    rows->addWidget(build_places());
    auto* criteria = new QWidget;
    rows->addWidget(criteria);
    // Small columns of two lines each, side by side as far as the width goes and wrapped below
    // the others where it ends: a narrow or scaled window takes two lines more, never a column's
    // worth of lines. Fields that belong together (Breite and Länge, UTC and Zeitzone) share a line.
    auto* flow = new FlowLayout(criteria, 14, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    // In one line the columns would ask for a window wider than full HD: the window opens at the
    // size the other bands ask for, and the columns flow into it.
    flow->set_hint_width(1200);
    QGridLayout* grid = nullptr;
    auto column = [&] {
        auto* holder = new QWidget;
        grid = new QGridLayout(holder);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(6);
        flow->addWidget(holder);
    };
    // Several controls in one cell of the column, left to right.
    auto line = [](std::initializer_list<QWidget*> widgets) {
        auto* box = new QWidget;
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        for (QWidget* w : widgets) layout->addWidget(w);
        layout->addStretch(1);
        return box;
    };
    Controls& c = widgets_.controls;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    auto tip_label = [&](const QString& text, const QString& tip) {
        auto* l = new QLabel(text);
        add_tooltip(l, tip);
        return l;
    };
    auto at = [&](QWidget* w, int row, int col, int columns = 1) { grid->addWidget(w, row, col, 1, columns, left); };
    // A limit's label and spin box, as the limit table describes them.
    auto limit = [&](LimitKey key, int row) {
        const LimitRow& described = limit_row(key);
        at(tip_label(qt_text(described.caption), qt_text(described.label_tip)), row, 0);
        LooseSpinBox* box = limit_spin(key);
        add_tooltip(box, qt_text(described.field_tip));
        at(box, row, 1);
        c.limit_fields.push_back({key, box});
        return box;
    };
    auto check = [&](const QString& caption, const QString& tip) {
        auto* box = new QCheckBox(caption);
        add_tooltip(box, tip);
        return box;
    };

    const PlanForm defaults;  // the form's defaults, which the command line shares
    column();
    at(tip_label("Ort", "Ortsname für die Koordinatensuche, z. B. Berlin oder Nebel."), 0, 0);
    c.place = entry("Berlin", 25);
    add_tooltip(c.place, "Ortsnamen eingeben; die Suche übernimmt Breite und Länge.");
    c.search_place = new QPushButton("Ort suchen");
    add_tooltip(c.search_place, "Sucht den Ortsnamen über OpenStreetMap und übernimmt die Koordinaten.");
    at(line({c.place, c.search_place}), 0, 1);
    at(tip_label("Breite", "Geografische Breite: Nord positiv, Süd negativ."), 1, 0);
    c.latitude = entry(qt_text(defaults.latitude), 9);
    add_tooltip(c.latitude, "Breitengrad des Beobachtungsorts.");
    c.longitude = entry(qt_text(defaults.longitude), 9);
    add_tooltip(c.longitude, "Längengrad des Beobachtungsorts.");
    at(line({c.latitude, tip_label("Länge", "Geografische Länge: Ost positiv, West negativ."), c.longitude}), 1, 1);

    column();
    QLabel* utc = tip_label("UTC", "Zeitverschiebung der Ortszeit gegenüber UTC; Deutschland ist im Sommer UTC+2.");
    c.utc_offset = entry(qt_text(defaults.utc_offset), 5);
    add_tooltip(c.utc_offset, "UTC-Versatz für die Anzeige der Beobachtungszeiten.");
    const QString zone_tip = "Zeitzone des Beobachtungsorts; der UTC-Versatz folgt dem Datum (Sommer- und Winterzeit). "
                             "„Fester Versatz“ nimmt den Wert im Feld UTC.";
    c.time_zone = zone_box();
    add_tooltip(c.time_zone, zone_tip);
    at(line({utc, c.utc_offset, tip_label("Zeitzone", zone_tip), c.time_zone}), 0, 0, 2);
    QLabel* date = tip_label("Datum (JJJJ-MM-TT)", "Kalenderdatum des Abends, an dem die Beobachtungsnacht beginnt.");
    c.date = entry(today_, 10);
    c.calendar = add_calendar_button(c.date);
    add_tooltip(c.date, "Datum im Format JJJJ-MM-TT, z. B. 2026-08-02.");
    at(line({date, c.date}), 1, 0, 2);

    column();
    c.min_altitude = limit(LimitKey::min_altitude, 0);
    c.min_moon_distance = limit(LimitKey::min_moon_distance, 1);

    column();
    c.sun_limit = limit(LimitKey::sun_limit, 0);
    at(tip_label("Filter", "Gewählter Aufnahmefilter. Für den ersten Test ist L voreingestellt."), 1, 0);
    c.filters = filter_box();
    c.filter_name = c.filters->lineEdit();
    add_tooltip(c.filters,
                "Filtername, z. B. L, R, G, B, Ha oder OIII, oder eine Vorgabe. Mehrere Filter durch Kommas getrennt, "
                "je NAME:SEKUNDEN:ANTEIL:HIMMEL (dunkel, schmalband oder mondunter), z. B. „L::2, R, G, B, Ha:300::schmalband“; "
                "„Eigene …“ schreibt die gewählte Vorgabe so aus.");
    at(c.filters, 1, 1);

    column();
    c.frame_seconds = limit(LimitKey::frame_seconds, 0);
    c.extra_seconds = limit(LimitKey::extra_seconds, 1);

    column();
    c.setup_minutes = limit(LimitKey::setup_minutes, 0);
    c.least_minutes = limit(LimitKey::least_minutes, 1);

    // The options of the sequences for N.I.N.A. and Ekos.
    column();
    c.autofocus = check("Scharfstellung", "Fügt vor jedem Ziel eine Scharfstellung hinzu. Standard: aus.");
    c.verify_position = check("Position prüfen", "Fügt nach dem Anfahren eine Positionsprüfung hinzu. Standard: aus.");
    c.meridian_flip = check("Meridian-Flip", "Fügt den Auslöser „Meridian Flip“ von N.I.N.A. hinzu (für parallaktische "
                                             "Montierungen).");
    c.wait_for_start = check("Startzeiten abwarten",
                             "Vor jedem Ziel bis zu seiner geplanten Startzeit warten (Uhrzeit des N.I.N.A.-Rechners).");
    c.end_with_block = check("Blockende einhalten",
                             "Jedes Ziel endet spätestens zu seinem geplanten Blockende, auch wenn noch Einzelbilder fehlen.");
    at(line({c.autofocus, c.verify_position, c.meridian_flip}), 0, 0);
    at(line({c.wait_for_start, c.end_with_block}), 1, 0);

    // The commands close the last column, so that a wrap never leaves them on a line alone.
    c.make_plan = new QPushButton("Nachtplan erstellen");
    add_tooltip(c.make_plan,
                "Plant erst jedes sichtbare Ziel ein und verteilt erst danach die übrige Nachtzeit konfliktfrei.");
    c.reset_criteria = new QPushButton("Zurücksetzen");
    add_tooltip(c.reset_criteria, "Setzt Kriterien, Filter, Auswahl, Objektarten und Sequenzoptionen auf die Vorgaben "
                                  "zurück; Ort und Datum bleiben. Sonst bleiben sie bis zum nächsten Start erhalten.");
    grid->setHorizontalSpacing(14);
    grid->addWidget(c.make_plan, 0, 1);
    grid->addWidget(c.reset_criteria, 1, 1);

    auto* outer = new QWidget;
    auto* layout = new QVBoxLayout(outer);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(frame);
    return outer;
}

QWidget* LayoutBuilder::build_action_bar() {
    auto* bar = new QWidget;
    auto* layout = new QVBoxLayout(bar);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(6);
    // The controls wrap onto a second row in a narrow window rather than lose their captions.
    auto* controls = new QWidget;
    auto* flow = new FlowLayout(controls, 8, 4);
    flow->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controls);
    Controls& c = widgets_.controls;
    auto add = [&](QWidget* w, const QString& tip) {
        flow->addWidget(w);
        add_tooltip(w, tip);
    };
    c.coverage = new QCheckBox("Abdeckung priorisieren");
    c.coverage->setChecked(true);
    add(c.coverage, "Wählt Nächte so, dass möglichst viele unterschiedliche Messier-Objekte vorkommen.");
    c.best_only = new QCheckBox("Nur beste Objekte");
    add(c.best_only, "Beschränkt den Plan bewusst auf die " + qt_text(form_default(LimitKey::target_count)) +
                         " stärksten Kandidaten aus Höhe und Helligkeit.");
    const QString count_tip = qt_text(limit_row(LimitKey::target_count).label_tip);
    auto* count = new QLabel(qt_text(limit_row(LimitKey::target_count).caption));
    c.target_count = limit_spin(LimitKey::target_count);
    c.limit_fields.push_back({LimitKey::target_count, c.target_count});
    auto* count_box = new QWidget;
    auto* count_layout = new QHBoxLayout(count_box);
    count_layout->setContentsMargins(0, 0, 0, 0);
    count_layout->setSpacing(4);
    count_layout->addWidget(count);
    count_layout->addWidget(c.target_count);
    flow->addWidget(count_box);
    add_tooltip(count, count_tip);
    add_tooltip(c.target_count, count_tip);
    c.all_objects = new QCheckBox("Alle Objekte beobachten");
    c.all_objects->setChecked(true);
    add(c.all_objects, "Plant alle konfliktfrei erreichbaren Objekte statt nur einer Auswahl.");
    c.save_nina = new QPushButton("N.I.N.A.-Sequenz speichern unter …");
    add(c.save_nina, "Erzeugt eine native Advanced-Sequencer-Datei in einem vorhandenen Ordner.");
    c.load_nina = new QPushButton("In N.I.N.A. laden");
    add(c.load_nina, "Öffnet die zuletzt gespeicherte native Sequenz direkt im Advanced Sequencer, ohne sie zu starten.");
    c.best_nights = new QPushButton("10 beste Nächte suchen");
    add(c.best_nights, "Analysiert alle Nächte des gewählten Jahres.");
    // A project's night, beside the nights of a year; its window opens from the strip above.
    c.plan_project = new QPushButton("Projekt planen");
    add(c.plan_project, "Plant die Nacht des Datums für das gewählte Projekt: seine Objekte mit den Blöcken, die ihnen "
                        "der Saisonplan in dieser Nacht gibt.");
    c.export_table = new QPushButton("Tabelle exportieren");
    add(c.export_table, "Speichert die sichtbaren Tabellendaten als CSV, TXT oder JSON.");
    c.fit_columns = new QPushButton("Spalten optimal verteilen");
    add(c.fit_columns, "Passt die Spaltenbreiten an Inhalt und Fensterbreite an.");
    // The status has a line of its own and wraps, so its beginning (the counts) always shows.
    // It often quotes outside text (place names, paths, errors): never read as markup.
    c.status = new QLabel("Bereit. Ort eingeben oder Koordinaten verwenden.");
    c.status->setTextFormat(Qt::PlainText);
    c.status->setWordWrap(true);
    c.status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    c.status->setMinimumWidth(1);  // a long word is clipped at its end, never widens the window
    layout->addWidget(c.status);
    return bar;
}

QWidget* LayoutBuilder::build_table() {
    auto* frame = new QWidget;
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(10, 10, 10, 10);
    auto* tree = widgets_.tree = new QTreeView;
    widgets_.model = new PlanTableModel(tree);
    tree->setModel(widgets_.model);
    tree->setItemDelegate(new PictureDelegate(tree));
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    tree->setUniformRowHeights(true);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Wrapped where a narrow window gives a column less than its longest line; a horizontal
    // scroll bar only when the user's widths need one.
    tree->setWordWrap(true);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tree->setMouseTracking(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionsClickable(true);
    // The arrow is the heading's own text (the model's): the style's arrow pointed down for
    // ascending and was drawn over the heading's last letters.
    header->setSortIndicatorShown(false);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSectionsMovable(false);
    header->setMinimumSectionSize(1);
    for (const ColumnInfo& info : COLUMNS) {
        int section = static_cast<int>(info.column);
        header->setSectionResizeMode(section, info.column == Column::picture ? QHeaderView::Fixed : QHeaderView::Interactive);
        header->resizeSection(section, info.initial_width);
    }
    // Shown while equipment is chosen and the rows carry their fit.
    header->setSectionHidden(static_cast<int>(Column::framing), true);
    layout->addWidget(tree);
    return frame;
}

MainWidgets LayoutBuilder::build(QWidget* root) {
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(build_menu_strip());
    layout->addWidget(build_criteria());
    layout->addWidget(build_action_bar());
    layout->addWidget(build_table(), 1);
    const Controls& c = widgets_.controls;
    QObject::connect(c.filters, &QComboBox::editTextChanged, c.narrowband, [narrowband = c.narrowband](const QString& text) {
        narrowband->setVisible(needs_narrowband_sky(text.toStdString()));
    });
    return widgets_;
}

}  // namespace

// The builder is a temporary that ends with this statement. The returned pointers outlive it
// because the widgets hang below the root, so they are valid no longer than the root and its
// children.
MainWidgets build_main_window(QWidget* root, const QString& today) { return LayoutBuilder(today).build(root); }

}  // namespace zelvaro
