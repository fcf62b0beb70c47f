#pragma once
// The form's saved places and horizon: "Beobachtungsort", "Ort speichern …", "Ort löschen",
// "Horizont …" and "Kein Horizont". Choosing a place fills latitude, longitude, zone and
// horizon; the store keeps them between runs.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "places/saved_places.h"
#include "planning/horizon.h"

class QWidget;

namespace zelvaro {

class Desktop;
struct Controls;

struct PlaceChoiceSetup {
    Desktop* desktop = nullptr;
    QWidget* window = nullptr;         // parent of the dialogs
    QString documents_folder;          // where "Horizont …" starts
    std::function<void(const QString&)> status;  // writes the status line
};

class PlaceChoice : public QObject {
    Q_OBJECT
public:
    PlaceChoice(QObject* parent, const Controls& controls, std::unique_ptr<PlaceStore> store, PlaceChoiceSetup setup);
    ~PlaceChoice() override;

    // The place chosen last, chosen again (nothing when none is saved); then why saved places
    // could not be read, if they could not, to be said once.
    std::optional<QString> restore();

    void choose(const QString& name);
    // Reads the saved places anew and lists them.
    void refresh();
    void save_place();
    void delete_place();
    void choose_horizon();
    void clear_horizon();

    // The saved place chosen in "Beobachtungsort" while the form still shows its coordinates
    // and zone; empty once a search, a typed coordinate or another zone detached it.
    std::string place_of_form() const;

    // The horizon the form plans with; none: flat.
    const std::shared_ptr<const Horizon>& horizon() const { return horizon_; }
    const PlaceStore& store() const { return *store_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The form's place fields changed: a chosen place whose fields they no longer are is let go.
    void follow_fields();
    bool form_shows(const SavedPlace& place) const;
    void fill_form(const SavedPlace& place);
    void fill_names();
    void set_horizon(std::shared_ptr<const Horizon> horizon, std::string file_name);
    void error(const QString& text);

    const Controls& controls_;
    std::unique_ptr<PlaceStore> store_;
    PlaceChoiceSetup setup_;
    std::shared_ptr<const Horizon> horizon_;
    std::string horizon_file_;
    std::string attached_;  // the saved place the form shows, if any
    bool filling_ = false;  // the fields change because a place is being filled in
};

}  // namespace zelvaro
