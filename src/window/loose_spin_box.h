#pragma once
// A spin box whose arrows step within a range while typed text stays exactly as typed:
// neither validated nor clamped (75 typed into a 10…60 field is used as 75).
#include <QAbstractSpinBox>

namespace zelvaro {

class LooseSpinBox : public QAbstractSpinBox {
    Q_OBJECT
public:
    LooseSpinBox(double minimum, double maximum, double step, const QString& text, QWidget* parent = nullptr);

    QString text_value() const;
    void set_text_value(const QString& text);
    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    double minimum_, maximum_, step_;
};

}  // namespace zelvaro
