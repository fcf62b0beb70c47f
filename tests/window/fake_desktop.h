#pragma once
// A desktop that records what the window asked of it and answers as the test says.
#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "window/desktop.h"

namespace zelvaro::testing {

struct Message {
    MessageKind kind;
    QString text;
};

struct Launch {
    QString program;
    QStringList arguments;
    QString working_folder;
};

class FakeDesktop : public Desktop {
public:
    std::optional<SaveChoice> save_file(QWidget*, const SaveDialog& dialog) override {
        dialogs.push_back(dialog);
        int filter = 0;
        if (!filter_answers.empty()) {
            filter = filter_answers.front();
            filter_answers.pop_front();
        }
        if (save_answers.empty()) return std::nullopt;
        QString answer = save_answers.front();
        save_answers.pop_front();
        if (answer.isEmpty()) return std::nullopt;
        return SaveChoice{answer, filter};
    }
    std::optional<QString> open_file_name(QWidget*, const OpenDialog& dialog) override {
        open_dialogs.push_back(dialog);
        return next_answer(open_answers);
    }
    std::optional<QString> folder_name(QWidget*, const QString& title) override {
        folder_titles.push_back(title);
        return next_answer(folder_answers);
    }
    std::optional<QString> text_input(QWidget*, const QString& label, const QString& initial) override {
        text_questions.push_back({label, initial});
        return next_answer(text_answers);
    }
    void message(QWidget*, MessageKind kind, const QString& text) override { messages.push_back({kind, text}); }
    bool ask(QWidget*, const QString& question) override {
        questions.push_back(question);
        if (ask_answers.empty()) return false;
        bool yes = ask_answers.front();
        ask_answers.pop_front();
        return yes;
    }
    bool open_url(const QUrl& url) override {
        urls.push_back(url);
        return browser_starts;
    }
    Result<void> start_detached(const QString& program, const QStringList& arguments,
                                const QString& working_folder) override {
        launches.push_back({program, arguments, working_folder});
        if (launcher) return launcher(launches.back());
        if (launch_error) return Result<void>::failure(ErrorKind::process_start, launch_error->toStdString());
        return {};
    }
    void set_clipboard_text(const QString& text) override { clipboard = text; }
    std::optional<EquipmentEdit> edit_equipment(QWidget*, const std::optional<Equipment>& current) override {
        equipment_shown.push_back(current);
        if (equipment_answers.empty()) return std::nullopt;
        std::optional<EquipmentEdit> answer = equipment_answers.front();
        equipment_answers.pop_front();
        return answer;
    }

    std::optional<ProjectForm> edit_project(QWidget*, const ProjectForm& shown, bool is_new) override {
        projects_shown.push_back({shown, is_new});
        if (project_answers.empty()) return std::nullopt;
        std::optional<ProjectForm> answer = project_answers.front();
        project_answers.pop_front();
        return answer;
    }

    std::deque<std::optional<ProjectForm>> project_answers;  // one per project dialog; none cancels
    std::vector<std::pair<ProjectForm, bool>> projects_shown;  // what each opened on, and whether new
    std::deque<std::optional<EquipmentEdit>> equipment_answers;  // one per "Ausrüstung …"; none cancels
    std::vector<std::optional<Equipment>> equipment_shown;       // what each dialog opened on

    std::deque<QString> save_answers;  // one per dialog; an empty text cancels, as does none left
    std::deque<int> filter_answers;    // the chosen file type of each dialog; the first when none left
    std::deque<QString> open_answers;  // the same for the open dialogs
    std::deque<QString> text_answers;  // … and the text questions
    std::deque<QString> folder_answers;  // … and the folder dialogs
    std::vector<QString> folder_titles;
    std::deque<bool> ask_answers;      // yes or no to each question; no when none left
    std::vector<QString> questions;
    std::vector<OpenDialog> open_dialogs;
    std::vector<std::pair<QString, QString>> text_questions;  // label, initial text
    std::optional<QString> launch_error;
    bool browser_starts = true;
    std::function<Result<void>(const Launch&)> launcher;  // when set, it starts instead
    std::vector<SaveDialog> dialogs;
    std::vector<Message> messages;
    std::vector<QUrl> urls;
    std::vector<Launch> launches;
    QString clipboard;

private:
    static std::optional<QString> next_answer(std::deque<QString>& answers) {
        if (answers.empty()) return std::nullopt;
        QString answer = answers.front();
        answers.pop_front();
        if (answer.isEmpty()) return std::nullopt;
        return answer;
    }
};

}  // namespace zelvaro::testing
