#pragma once
// The form's equipment: "Ausrüstung" (the saved profiles, or none), "Ausrüstung …" to edit or
// add one, the chosen camera's field beside them and "Passend zum Bildfeld", which only a
// chosen camera can offer. The store keeps the profiles and the choice between runs.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "framing/equipment.h"
#include "places/saved_equipment.h"

class QWidget;

namespace zelvaro {

class Desktop;
struct Controls;

// The first entry of "Ausrüstung": plan without a camera, and without "Bildfeld".
inline const QString NO_EQUIPMENT = QStringLiteral("Keine");

struct EquipmentChoiceSetup {
    Desktop* desktop = nullptr;
    QWidget* window = nullptr;                   // parent of the dialog
    std::function<void(const QString&)> status;  // writes the status line
    std::function<void()> changed;               // the chosen equipment changed
};

class EquipmentChoice : public QObject {
    Q_OBJECT
public:
    EquipmentChoice(QObject* parent, const Controls& controls, std::unique_ptr<EquipmentStore> store,
                    EquipmentChoiceSetup setup);
    ~EquipmentChoice() override;

    // The profile chosen last, chosen again without a word; then why saved profiles could not
    // be read, if they could not, to be said once.
    std::optional<QString> restore();

    // The profile of that name, or none for NO_EQUIPMENT.
    void choose(const QString& name);
    // "Ausrüstung …" on the chosen profile, or on a new one.
    void edit();

    const std::optional<Equipment>& chosen() const { return chosen_; }
    const EquipmentStore& store() const { return *store_; }

private:
    void fill_names();
    // Shows `equipment` as chosen; the status line says so when `say` is set.
    void set_chosen(std::optional<Equipment> equipment, bool say);
    void error(const QString& text);

    const Controls& controls_;
    std::unique_ptr<EquipmentStore> store_;
    EquipmentChoiceSetup setup_;
    std::optional<Equipment> chosen_;
};

}  // namespace zelvaro
