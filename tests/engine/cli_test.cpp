/*
 * Runs the built programs as child processes and checks their exit status, standard output and
 * standard error, mostly as exact text. The helper cli splits an argument string and hands it to
 * run_cli, which forks, redirects the descriptors, executes the program and returns a CliRun with
 * what it wrote. Expected output comes from fixed German texts, from a second run, or from the
 * planning library called directly in the test process. Scratch files carry the process id in
 * their names, so test processes running side by side keep apart, while runs inside one process
 * must follow one another. The catalogue address travels in an environment variable and by default
 * names a file that does not exist, which keeps results independent of a network.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include "base/clock_text.h"
#include "catalogue/enrichment.h"
#include "exports/nina_sequence.h"
#include "exports/table_export.h"
#include "planning/night_plan.h"
#include "planning/scheduler.h"
#include "session/limit_table.h"
#include "session/plan_form.h"
#include "support/guarded_fifo.h"
#include "support/json_reader.h"

namespace {

// The status stays -1 when no child was started or when a signal ended it. Exit codes lie between
// 0 and 255, so -1 cannot be mistaken for an answer of the program.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads in binary mode, so byte order marks and CRLF line ends reach the comparisons unchanged. A
// file that cannot be opened gives an empty string, the same as an empty file; a test that cares
// about the difference has to ask for the file's existence as well.
std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string OFFLINE = "file:///nonexistent/NGC.csv";
// Goes after the "Top 10" line of the year analysis for 2026. Both texts name the same 76 objects,
// so the two numbers change together.
const std::string COVERED_IN_TWO = "Schon 2 Nächte zeigen alle 76 Objekte, die in diesem Jahr sichtbar sind; die übrigen "
                                   "Nächte haben die meisten Objekte.\n";
// Stands at the start of standard error when a run that plans found no usable catalogue and was
// not told --ohne-katalogdaten. Further messages follow it, so the tests put it in front of them.
const std::string NO_CATALOGUE =
    "Der OpenNGC-Katalog konnte nicht geladen werden: Größe und Helligkeit stehen auf „—“, und ein "
    "Nachtplan verteilt die Einzelbilder dann gleichmäßig statt nach Helligkeit.\n";

// Where a run's standard output goes.
enum class Stdout {
    file,         // a file the run reads back
    full_device,  // /dev/full: every write fails
    closed,       // no descriptor 1 at all
    broken_pipe,  // a pipe whose reader has gone, with SIGPIPE ignored
    socket_reader_gone,  // the same for a socket
    socket_shut,  // a socket shut for writing while its reader still reads: a break, but no reader gone
};

// Tests fill this by position, as in Launch{Stdout::file, OFFLINE, ZELVARO_CLI_PATH, 1024}, so the
// order of the members has to stay. The program is held as a bare pointer and must outlive the
// run; the paths used here are string literals.
struct Launch {
    Stdout stdout_to = Stdout::file;
    std::string catalogue_url = OFFLINE;
    const char* program = ZELVARO_CLI_PATH;
    long file_size_limit = -1;  // bytes the run may write into any one file; -1 for no limit
};

// Runs the program with `args` as they are, bytes and all (no shell between), and collects
// what it wrote. The catalogue file comes from `run.catalogue_url`; by default one that does
// not exist, as offline.
CliRun run_cli(const std::vector<std::string>& args, const Launch& run = {}) {
    // One pair of names per test process: a later run truncates the files of an earlier one, and
    // both are removed at the end. Two calls at the same moment in one process would mix their
    // output.
    const auto dir = std::filesystem::temp_directory_path();
    const std::string out = (dir / ("zelvaro-cli-out-" + std::to_string(::getpid()))).string();
    const std::string err = (dir / ("zelvaro-cli-err-" + std::to_string(::getpid()))).string();
    // The argument and environment arrays are built before the fork, because allocating memory
    // between fork and exec is not safe when the process has several threads. The casts only
    // satisfy the signature of execve. The pointers borrow from args and run, which live until the
    // child has replaced itself.
    std::vector<char*> argv{const_cast<char*>(run.program)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Needs a name of its own: envp keeps a pointer into this string, which has to live until
    // execve has run.
    const std::string url = "ZELVARO_OPENNGC_URL=" + run.catalogue_url;
    std::vector<char*> envp{const_cast<char*>(url.c_str())};
    // Drops an inherited setting of the same variable. With two entries of one name it would be
    // open which of them the program reads. The other variables pass through, which is how a value
    // set with setenv in a test reaches the child.
    for (char** variable = environ; *variable; ++variable)
        if (std::string_view(*variable).rfind("ZELVARO_OPENNGC_URL=", 0) != 0) envp.push_back(*variable);
    envp.push_back(nullptr);
    // End 0 is the reader and end 1 the writer, for the socket pair as for the pipe. The value -1
    // marks an end that is not open, and the closing code further down tests for it.
    int pipe_ends[2] = {-1, -1};
    // Gives up with a default CliRun, whose status of -1 fails the caller's check of the exit
    // status.
    if (run.stdout_to == Stdout::broken_pipe && ::pipe(pipe_ends) != 0) return {};
    if ((run.stdout_to == Stdout::socket_reader_gone || run.stdout_to == Stdout::socket_shut) &&
        ::socketpair(AF_UNIX, SOCK_STREAM, 0, pipe_ends) != 0)
        return {};
    // The reading end has to be closed before the fork. A copy left in either process would count
    // as a reader, and the program's write would then succeed instead of failing with EPIPE.
    if (run.stdout_to == Stdout::broken_pipe || run.stdout_to == Stdout::socket_reader_gone) {
        ::close(pipe_ends[0]);
        // Keeps the clean-up after waitpid from closing this number a second time, when it may
        // already belong to another open file.
        pipe_ends[0] = -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls that are safe between fork and exec.
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(e, 2);
        // An output file is made only in the first case. In the other cases slurp finds nothing at
        // that path, so the out text of the result is empty whatever the program tried to write.
        switch (run.stdout_to) {
        case Stdout::file: ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1); break;
        case Stdout::full_device: ::dup2(::open("/dev/full", O_WRONLY), 1); break;
        // With 1 free, the next descriptor opened in the program gets that number, because the
        // system hands out the lowest free one. This is the situation the closed cases are meant
        // to produce.
        case Stdout::closed: ::close(1); break;
        case Stdout::broken_pipe:
        // An ignored signal stays ignored across execve, so the program sees its write fail with
        // EPIPE and can choose its own message and exit status. With the default action the signal
        // would end it first and the result would be -1.
        case Stdout::socket_reader_gone:
            ::signal(SIGPIPE, SIG_IGN);
            ::dup2(pipe_ends[1], 1);
            break;
        // Shutting the writing direction makes writes fail with EPIPE as well, but the parent
        // still holds end 0. The program meets the same error while a reader exists, and it has to
        // tell the two situations apart.
        case Stdout::socket_shut:
            ::signal(SIGPIPE, SIG_IGN);
            ::dup2(pipe_ends[1], 1);
            ::shutdown(1, SHUT_WR);
            break;
        }
        // The limit survives execve and counts for each regular file the program writes, the
        // redirected output and error files included. Messages expected from such a run must
        // therefore be shorter than the limit.
        if (run.file_size_limit >= 0) {
            ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead
            // Soft and hard limit are equal, so the program cannot raise its own limit again
            // without special rights. With 1024, a file can grow to 1024 bytes and the next write
            // to it fails.
            const rlimit limit{rlim_t(run.file_size_limit), rlim_t(run.file_size_limit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execve(run.program, argv.data(), envp.data());
        ::_exit(127);
    }
    // The child has its own copy of the writing end, so the parent's is of no more use.
    if (pipe_ends[1] != -1) ::close(pipe_ends[1]);
    int raw = 0;
    ::waitpid(child, &raw, 0);
    // Closed only after the child has ended: in the socket_shut case this end is the living reader
    // on which the expected message depends.
    if (pipe_ends[0] != -1) ::close(pipe_ends[0]);
    // The files are read after waitpid, when the child can add nothing more. A status of 127 comes
    // from the _exit behind execve and means that the program could not be started at all.
    CliRun result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    // In the redirected cases there is no output file; remove then returns false and does not
    // throw.
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

// Runs zelvaro-cli with arguments that the tests write separated by single spaces.
CliRun cli(const std::string& args, const std::string& catalogue_url = OFFLINE) {
    // Splits at single spaces, with no quoting. Values that contain a space or are empty have to
    // go through run_cli, and so does a path from a temporary folder whose name has a space in it.
    std::vector<std::string> split;
    for (size_t at = 0; at < args.size();) {
        // For the last piece find returns npos, and min turns that into the length of the text.
        // "nina --utc 2" gives pieces starting at 0, 5 and 11; the next start would be 13, past
        // the 12 characters, and the loop ends. A trailing space adds no argument, but two spaces
        // in a row would add an empty one.
        size_t space = std::min(args.find(' ', at), args.size());
        split.push_back(args.substr(at, space - at));
        at = space + 1;
    }
    return run_cli(split, Launch{Stdout::file, catalogue_url});
}

// The Berlin night of 2 August 2026 with the default criteria, as the window plans it.
std::vector<zelvaro::ObjectRow> berlin_plan() {
    using namespace std::chrono;
    // Passing nullopt for the catalogue file matches a run with --ohne-katalogdaten. The two empty
    // braces stand for the default site and limits, so comparisons with the program must leave out
    // the options that change these.
    std::vector<zelvaro::ObjectRow> rows =
        zelvaro::night_plan(zelvaro::enrich_catalog(zelvaro::raw_catalog(), std::nullopt), 2026y / August / 2, {}, {});
    // Works on the rows in place: one minute of setup and 60 s frames, the values the program uses
    // when neither option is given. A change of the program's defaults has to be repeated here.
    zelvaro::schedule_observations(rows, 1, 60);
    return rows;
}

// Moves on by one character after a hit, so overlapping hits count too: "aa" occurs twice in
// "aaa".
int count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(Cli, PlansTheBerlinNight) {
    CliRun run = cli("nachtplan --datum 2026-08-02 --ohne-katalogdaten");
    ASSERT_EQ(run.status, 0) << run.err;
    // The line break and the four spaces tie the match to the depth of a record in the outer list,
    // so the count is the number of planned rows and not of every "id" in the text.
    EXPECT_EQ(count(run.out, "\n    \"id\": "), 33);
    const std::string first = "[\n  {\n    \"id\": \"M94\"";  // schedule order
    EXPECT_EQ(run.out.substr(0, first.size()), first);
    EXPECT_EQ(count(run.out, "\"belichtungszeit_s\": 60,"), 33);
    // JSON on standard output ends with its closing bracket, without a line break. The comparison
    // with a saved file further down relies on both having the same ending.
    EXPECT_NE(run.out.back(), '\n');
    EXPECT_EQ(count(run.out, "\"größe\": \"—\""), 33);
}

TEST(Cli, EnrichesFromTheCatalogueFileUnlessToldNot) {
    // The test data path is a string literal that joins its neighbours at compile time to form a
    // file address.
    const std::string file = "file://" ZELVARO_TEST_DATA "/openngc/NGC.csv";
    CliRun enriched = cli("nachtplan --datum 2026-08-02", file);
    ASSERT_EQ(enriched.status, 0) << enriched.err;
    EXPECT_NE(enriched.out.find("\"größe\": \"16.50 × —′\""), std::string::npos);  // M13
    EXPECT_NE(enriched.out.find("\"helligkeit\": \"9.7\""), std::string::npos);     // M40's fixed value
    EXPECT_EQ(count(enriched.out, "\"helligkeit\": \"—\""), 1);                     // M102
    // The usable file is offered but the option forbids it, so the result must equal that of a run
    // that found no file. Only the standard output is compared; the second run also prints its
    // notice on standard error.
    EXPECT_EQ(cli("nachtplan --datum 2026-08-02 --ohne-katalogdaten", file).out, cli("nachtplan --datum 2026-08-02").out);
}

TEST(Cli, NegativeValuesFollowTheirOption) {
    // The value -18 starts with a dash and must still be taken as the value of --sonne, in a
    // separate argument as well as after an equals sign. Run a also spells out a longitude that b
    // leaves to the default, so equal output covers that too.
    CliRun a = cli("nachtplan --datum 2026-08-02 --sonne -18 --laenge 13.405");
    CliRun b = cli("nachtplan --datum 2026-08-02 --sonne=-18.0");
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    CliRun west = cli("nachtplan --datum 2026-08-02 --breite -30.2 --laenge -70.4 --utc -4");
    EXPECT_EQ(west.status, 0) << west.err;
    // More objects than the 33 of the Berlin night shows that the negative latitude and longitude
    // were really used and not replaced by the defaults.
    EXPECT_GT(count(west.out, "\"id\""), 33);
}

// A German decimal comma and a German date read as the window reads them.
TEST(Cli, CommaAndGermanDateReadAsInTheWindow) {
    // The fields are given in the ISO date and decimal point form first; the second run repeats
    // them in German form. The whole output is compared, so one value read differently is enough
    // to fail.
    CliRun iso = cli("nachtplan --datum 2026-08-02 --breite 52.52 --laenge 13.405 --utc 2.0");
    CliRun german = cli("nachtplan --datum 02.08.2026 --breite 52,52 --laenge 13,405 --utc 2,0");
    ASSERT_EQ(german.status, 0) << german.err;
    EXPECT_EQ(german.out, iso.out);
}

// A value of 130,000 characters gives a message of one short line: the option named, the
// value cut after 60 characters.
TEST(Cli, AnEndlessValueIsQuotedInPart) {
    // Linux takes at most 131072 bytes for a single argument, its closing zero byte included. A
    // value of 130,000 characters stays just below; a longer one would make execve fail, and the
    // test would see status 127.
    const std::string endless(130000, '7');
    const std::string cut = "„" + endless.substr(0, 60) + "…“";
    struct Case { std::string args; std::string message; };
    // Each text ends with a space, so the digits appended in the loop become an argument of their
    // own and thereby the value of the option named last.
    const Case cases[] = {
        {"nachtplan --mondphase ", "Bitte gültige Zahlen für Koordinaten und Kriterien eingeben.\n--mondphase: " + cut + "\n"},
        {"nachtplan --breite ", "Bitte gültige Zahlen für Koordinaten und Kriterien eingeben.\n--breite: " + cut + "\n"},
        {"nachtplan --einzelbelichtung ", "--einzelbelichtung: " + cut + " ist als Zahl zu groß.\n"},
        {"nachtplan --datum ", cut + " ist kein Datum im Format JJJJ-MM-TT oder TT.MM.JJJJ (zum Beispiel 2026-08-02).\n"},
        {"nachtplan --zeitzone ", "Unbekannte Zeitzone: " + cut + ".\n"},
        {"nachtplan --format ", "Unbekanntes Format " + cut + ": erlaubt sind json, csv, daten und txt.\n"},
        {"hoehenverlauf --objekt M31 --format ", "Unbekanntes Format " + cut + ": erlaubt sind json, csv und daten.\n"},
        {"naechte --jahr ", cut + " ist kein Jahr zwischen 0001 und 9999 (vierstellig, z. B. 2026).\n"},
        {"nachtplan --ort ", "Unbekannter Beobachtungsort: " + cut + ".\n"},
    };
    for (const Case& c : cases) {
        CliRun run = cli(c.args + endless + " --ohne-katalogdaten");
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_EQ(run.err, c.message) << c.args;
    }
}

// Input the program refuses gives status 2, in contrast to status 1 for work that failed, such as
// a file that cannot be written. Nothing may reach standard output, so a script that stores it
// gets no half result.
TEST(Cli, BadInputEndsWithStatusTwoAndTheWindowsMessages) {
    struct Case { const char* args; const char* message; };
    // A hex escape takes in all hex digits that follow it. This is why "n\xE4" ends its literal
    // before "chte": the c would otherwise become part of the escape. In "X\xFFY" the Y is no hex
    // digit and needs no such break.
    const Case cases[] = {
        {"nachtplan --datum 2026-8-2",
         "„2026-8-2“ ist kein Datum im Format JJJJ-MM-TT oder TT.MM.JJJJ (zum Beispiel 2026-08-02).\n"},
        {"nachtplan --datum 2026-02-30", "Das Datum „2026-02-30“ gibt es nicht: Der Februar 2026 hat nur 28 Tage.\n"},
        {"nachtplan --datum 2026-08-02 --breite 52,52x",
         "Bitte gültige Zahlen für Koordinaten und Kriterien eingeben.\n--breite: „52,52x“\n"},
        {"nachtplan --datum 2026-08-02 --mondphase sieben",
         "Bitte gültige Zahlen für Koordinaten und Kriterien eingeben.\n--mondphase: „sieben“\n"},
        {"nachtplan --datum 2026-08-02 --utc nan", "Bitte gültige Zahlen für Koordinaten und Kriterien eingeben.\n--utc: „nan“\n"},
        {"nachtplan --datum 2026-08-02 --utc 24", "Der UTC-Versatz muss zwischen −14 und +14 Stunden liegen.\n"},
        {"naechte --jahr 2026 --utc -1000000", "Der UTC-Versatz muss zwischen −14 und +14 Stunden liegen.\n"},
        {"nachtplan --datum 2026-08-02 --breite 95",
         "Breite muss zwischen −90 und 90, Länge zwischen −180 und 180 liegen.\n"},
        {"nachtplan --datum 2026-08-02 --laenge -180.5",
         "Breite muss zwischen −90 und 90, Länge zwischen −180 und 180 liegen.\n"},
        {"nachtplan --datum 9999-12-31 --ohne-katalogdaten",
         "Die Nacht vom 31.12.9999 liegt außerhalb des berechenbaren Zeitraums: Alle Zeitpunkte der Nacht müssen "
         "zwischen dem 01.01.0001 und dem 31.12.9999 (UTC) liegen.\n"},
        {"nachtplan --format xml", "Unbekanntes Format „xml“: erlaubt sind json, csv, daten und txt.\n"},
        {"naechte --format tsv", "Unbekanntes Format „tsv“: erlaubt sind json, csv, daten und txt.\n"},
        {"nina --datum 2026-08-02 --breite 95", "Breite muss zwischen −90 und 90, Länge zwischen −180 und 180 liegen.\n"},
        // Blocks less than zero minutes apart would overlap.
        {"nachtplan --datum 2026-08-02 --einstellzeit -5", "Die Einstellzeit darf nicht negativ sein.\n"},
        {"nina --datum 2026-08-02 --einstellzeit=-1.7", "Die Einstellzeit darf nicht negativ sein.\n"},
        {"hoehenverlauf --datum 2026-08-02 --objekt M31 --einstellzeit -1", "Die Einstellzeit darf nicht negativ sein.\n"},
        // Text that is no UTF-8 would go on into files and messages.
        {"nina --datum 2026-08-02 --filter X\xFFY", "Der Wert von --filter ist kein gültiger UTF-8-Text.\n"},
        {"nachtplan --datum=2026-08-0\xC3", "Der Wert von --datum ist kein gültiger UTF-8-Text.\n"},
        {"hoehenverlauf --objekt M31 --objekt M\xE4", "Der Wert von --objekt ist kein gültiger UTF-8-Text.\n"},
        {"naechte --ausgabe n\xE4" "chte.json", "Der Wert von --ausgabe ist kein gültiger UTF-8-Text.\n"},
        {"nachtplan --zeitzone Mars/Olympus", "Unbekannte Zeitzone: „Mars/Olympus“.\n"},
        {"naechte --jahr 2026 --zeitzone Mars/Olympus", "Unbekannte Zeitzone: „Mars/Olympus“.\n"},
        {"nina --zeitzone europe/berlin", "Unbekannte Zeitzone: „europe/berlin“.\n"},
        {"hoehenverlauf --objekt M13 --zeitzone Mars/Olympus", "Unbekannte Zeitzone: „Mars/Olympus“.\n"},
    };
    for (const Case& c : cases) {
        CliRun run = cli(c.args);
        EXPECT_EQ(run.status, 2) << c.args;
        // The text is compared whole. Several of these calls do not pass --ohne-katalogdaten and
        // still show no catalogue notice, so the input has to be refused before a missing
        // catalogue is reported.
        EXPECT_EQ(run.err, c.message) << c.args;
        EXPECT_EQ(run.out, "") << c.args;
    }
}

// --utc is a fixed offset and excludes a zone, in every command that plans.
TEST(Cli, TheFixedOffsetAndAZoneExcludeEachOther) {
    for (const char* command : {"nachtplan", "naechte", "nina", "hoehenverlauf --objekt M13"}) {
        // The altitude command comes with an object in its text, since it needs one and would
        // otherwise have a second reason to refuse the call.
        CliRun run = cli(std::string(command) + " --utc 1.0 --zeitzone Europe/Berlin");
        EXPECT_EQ(run.status, 2) << command;
        EXPECT_EQ(run.err, "--utc ist ein fester Versatz und lässt sich nicht mit --zeitzone verbinden.\n") << command;
        EXPECT_EQ(run.out, "") << command;
    }
}

// The default zone follows the clock changes: a winter night of Berlin is planned with +1, as
// --utc 1.0 plans it, and its records say so; --zeitzone takes any zone.
TEST(Cli, TheZoneGivesTheEveningsOffset) {
    struct Case { std::string zoned, fixed, offset; };
    // The second text gives by hand the offset to which the zone must resolve on that evening.
    // Berlin has +1 in December and +2 in August, Sydney is on its winter time of +10 in June, and
    // Kolkata covers an offset that is not a whole hour.
    const Case cases[] = {
        {"--datum 2026-12-20", "--datum 2026-12-20 --utc 1.0", "1.0"},
        {"--datum 2026-08-02 --zeitzone Europe/Berlin", "--datum 2026-08-02 --utc 2.0", "2.0"},
        {"--datum 2026-06-21 --breite -33.87 --laenge 151.21 --zeitzone Australia/Sydney",
         "--datum 2026-06-21 --breite -33.87 --laenge 151.21 --utc 10.0", "10.0"},
        {"--datum 2026-03-01 --breite 28.61 --laenge 77.21 --zeitzone Asia/Kolkata",
         "--datum 2026-03-01 --breite 28.61 --laenge 77.21 --utc 5.5", "5.5"},
    };
    for (const Case& c : cases) {
        CliRun zoned = cli("nachtplan --ohne-katalogdaten " + c.zoned);
        CliRun fixed = cli("nachtplan --ohne-katalogdaten " + c.fixed);
        ASSERT_EQ(zoned.status, 0) << zoned.err;
        EXPECT_EQ(zoned.out, fixed.out) << c.zoned;
        // The line break after the number fixes the end of the value and shows that the offset is
        // the last key of its record, as no comma follows.
        EXPECT_GT(count(zoned.out, "\"utc_versatz\": " + c.offset + "\n"), 0) << c.zoned;
        // Equal counts mean one offset per record: a row without it, or with two, would upset the
        // balance.
        EXPECT_EQ(count(zoned.out, "\"utc_versatz\": "), count(zoned.out, "\n    \"id\": ")) << c.zoned;
        EXPECT_EQ(cli("nina " + c.zoned).out, cli("nina " + c.fixed).out) << c.zoned;
        EXPECT_EQ(cli("hoehenverlauf --objekt M42 " + c.zoned).out, cli("hoehenverlauf --objekt M42 " + c.fixed).out)
            << c.zoned;
    }
    // The first block of the winter night starts an hour earlier than with the old fixed +2.
    CliRun winter = cli("nachtplan --ohne-katalogdaten --format csv --datum 2026-12-20");
    CliRun summer_offset = cli("nachtplan --ohne-katalogdaten --format csv --datum 2026-12-20 --utc 2.0");
    // Guards the comparisons above: if the offset had no effect on the output, the zoned and fixed
    // runs would agree for the wrong reason.
    EXPECT_NE(winter.out, summer_offset.out);
}

// Each night of the year analysis carries the offset it was computed with.
TEST(Cli, TheNightsOfAZoneCarryTheirOffsets) {
    CliRun zoned = cli("naechte --jahr 2026 --ohne-katalogdaten");
    ASSERT_EQ(zoned.status, 0) << zoned.err;
    // The ten best nights may fall on either side of the clock changes. The sum leaves the split
    // open but accepts no third offset and no night without one; with the fixed offset below all
    // ten must show 2.0.
    EXPECT_EQ(count(zoned.out, "\"utc_versatz\": 1.0\n") + count(zoned.out, "\"utc_versatz\": 2.0\n"), 10);
    CliRun fixed = cli("naechte --jahr 2026 --ohne-katalogdaten --utc 2.0");
    ASSERT_EQ(fixed.status, 0) << fixed.err;
    EXPECT_EQ(count(fixed.out, "\"utc_versatz\": 2.0\n"), 10);
}

TEST(Cli, SchedulingOptionsAreCutTowardZero) {
    // 2.9 minutes become 2 and 90.7 seconds become 90, so the two runs must give the same bytes.
    // Rounding to the nearest number would give 3 and 91.
    CliRun cut = cli("nachtplan --datum 2026-08-02 --einstellzeit 2.9 --einzelbelichtung 90.7");
    CliRun whole = cli("nachtplan --datum 2026-08-02 --einstellzeit 2 --einzelbelichtung 90");
    ASSERT_EQ(cut.status, 0) << cut.err;
    EXPECT_EQ(cut.out, whole.out);
    EXPECT_EQ(count(cut.out, "\"belichtungszeit_s\": 90,"), 33);
    CliRun best = cli("nachtplan --datum 2026-08-02 --nur-beste");
    // Without --ziele the best 15 are kept; the test below compares this default with an explicit
    // --ziele 15.
    EXPECT_EQ(count(best.out, "\n    \"id\": "), 15);
    // Cut toward zero, a little below zero is no setup time at all.
    EXPECT_EQ(cli("nachtplan --datum 2026-08-02 --einstellzeit -0.5").out, cli("nachtplan --datum 2026-08-02 --einstellzeit 0").out);
    CliRun bad = cli("nachtplan --datum 2026-08-02 --einstellzeit eins");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "--einstellzeit: „eins“ ist keine gültige Zahl.\n");
}

// An imaging night: the number of best targets, least light per target, what fits, and the
// sentence on standard error that says why a plan is empty or cut (the status stays 0).
TEST(Cli, ImagingOptionsAndWhyAPlanIsEmpty) {
    const std::string night = "nachtplan --datum 2026-08-02 --ohne-katalogdaten ";
    // Naming the default number of targets must change nothing in any of these three formats.
    for (const char* format : {"json", "csv", "txt"}) {
        const std::string as = std::string("--format ") + format;
        EXPECT_EQ(cli(night + "--nur-beste --ziele 15 " + as).out, cli(night + "--nur-beste " + as).out) << format;
    }
    CliRun three = cli(night + "--nur-beste --ziele 3");
    ASSERT_EQ(three.status, 0) << three.err;
    EXPECT_EQ(count(three.out, "\n    \"id\": "), 3);
    // Rows that were not among the best three are a choice, not a lack of room, so no message
    // about targets that did not fit appears.
    EXPECT_EQ(three.err, "");

    CliRun crowded = cli(night + "--einzelbelichtung 300");
    EXPECT_EQ(crowded.status, 0);
    // A start index of -1 marks a row that has no block. There are eight of them, which agrees
    // with the message: six names and two more.
    EXPECT_EQ(count(crowded.out, "\"beob_start_index\": -1,"), 8);
    EXPECT_EQ(crowded.err, "M94, M32, M52, M76, M103, M110 und 2 weitere passten nicht mehr in die Nacht.\n");
    // Leaving out what does not fit is what every plan does; --passende is still accepted.
    CliRun fitting = cli(night + "--einzelbelichtung 300 --passende");
    EXPECT_EQ(fitting.status, 0);
    EXPECT_EQ(fitting.out, crowded.out);
    EXPECT_EQ(fitting.err, crowded.err);
    // An hour of 300 s frames each: twelve frames at least in every block.
    CliRun hours = cli(night + "--einzelbelichtung 300 --mindestens 60 --passende --format csv");
    EXPECT_EQ(hours.status, 0);
    // Sixty minutes of 300 s frames are 12 frames for each target, and only two targets get such a
    // block. The message accounts for the other 31 of the 33 rows: six names and 25 more.
    EXPECT_EQ(count(hours.out, "×300 s"), 2);
    EXPECT_EQ(hours.err, "M94, M106, M97, M108, M63, M14 und 25 weitere passten nicht mehr in die Nacht.\n");

    CliRun midsummer = cli("nachtplan --datum 2026-06-21 --ohne-katalogdaten");
    EXPECT_EQ(midsummer.status, 0);
    // At 52.52° north the Sun's lowest altitude at midsummer is about 52.52 + 23.44 − 90 =
    // −14.04°, so a limit of −18° is not reached. The result is then a valid empty list with
    // status 0, and the reason goes to standard error.
    EXPECT_EQ(midsummer.out, "[]");
    EXPECT_EQ(midsummer.err, "Die Sonne sinkt in dieser Nacht nur bis −14.0°; mit „Sonne unter“ −18° gibt es keine "
                             "Planungszeit. −14 oder höher ergibt eine.\n");

    struct Refused { const char* options; const char* message; };
    // The numbers sit just outside the permitted ranges: 0 for 1 to 110 targets, and 601 for 0 to
    // 600 minutes. The first case has a good number but lacks the option it depends on.
    for (const Refused& r : {Refused{"--ziele 3", "--ziele gilt nur zusammen mit --nur-beste.\n"},
                             Refused{"--nur-beste --ziele 0", "Die Anzahl der besten Objekte muss eine ganze Zahl von 1 bis 110 sein.\n"},
                             Refused{"--mindestens 601", "Die Mindestzeit je Ziel muss zwischen 0 und 600 Minuten liegen.\n"}}) {
        CliRun refused = cli(night + r.options);
        EXPECT_EQ(refused.status, 2) << r.options;
        EXPECT_EQ(refused.err, r.message);
    }
}

TEST(Cli, TheTenBestNightsOfAYear) {
    CliRun run = cli("naechte --jahr 2026 --ohne-katalogdaten");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(count(run.out, "\"nacht\": "), 10);
    const std::string first = "[\n  {\n    \"nacht\": \"16.02.2026\",\n";
    EXPECT_EQ(run.out.substr(0, first.size()), first);
    // Two nights cover the year; the note says why the other eight are neighbours of the first.
    EXPECT_EQ(run.err, "Top 10 für 2026: 76 verschiedene Messier-Objekte abgedeckt.\n" + COVERED_IN_TWO);
    CliRun plain = cli("naechte --jahr 2026 --ohne-abdeckung");
    // Without the aim for coverage the ten nights reach 72 different objects instead of 76, and
    // the note about two nights is left out. This run does not pass --ohne-katalogdaten, so the
    // notice about the catalogue comes first.
    EXPECT_EQ(plain.err, NO_CATALOGUE + "Top 10 für 2026: 72 verschiedene Messier-Objekte abgedeckt.\n");
    // The year analysis accepts what the plan command refuses: no range check of its own.
    EXPECT_EQ(cli("naechte --jahr 2026 --breite 95").status, 2);
    CliRun year = cli("naechte --jahr 26");
    // The year needs four digits; 26 is not completed to 2026.
    EXPECT_EQ(year.status, 2);
    EXPECT_EQ(year.err, "„26“ ist kein Jahr zwischen 0001 und 9999 (vierstellig, z. B. 2026).\n");
}

TEST(Cli, HelpNamesEveryOption) {
    CliRun run = cli("--help");
    EXPECT_EQ(run.status, 0);
    // The names are listed by hand, so a new option is covered once it is added here. The entry
    // with bars checks the list of format values in the same way.
    for (const char* option : {"--datum", "--breite", "--laenge", "--utc", "--zeitzone", "--mindesthoehe", "--mondabstand", "--sonne",
                               "--einstellzeit", "--einzelbelichtung", "--nur-beste", "--format", "--ausgabe",
                               "--ohne-katalogdaten", "naechte", "--jahr", "--ohne-abdeckung", "nina", "--filter",
                               "--scharfstellung", "--position-pruefen", "--startzeiten-abwarten", "json|csv|daten|txt", "hoehenverlauf",
                               "--objekt", "--schritt", "--ziele", "--mindestens", "--passende"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

TEST(Cli, WritesTheChosenFile) {
    // The process id keeps the file apart from that of another test process. The name is passed
    // through cli and so must not contain a space.
    auto path = std::filesystem::temp_directory_path() / ("zelvaro-plan-" + std::to_string(::getpid()) + ".json");
    CliRun run = cli("nachtplan --datum 2026-08-02 --ausgabe " + path.string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // The file must hold the very bytes that a run without --ausgabe prints, and with a file
    // chosen nothing goes to standard output.
    EXPECT_EQ(slurp(path), cli("nachtplan --datum 2026-08-02").out);
    std::filesystem::remove(path);
    CliRun missing = cli("nachtplan --datum 2026-08-02 --ausgabe /nonexistent-dir/plan.json");
    EXPECT_EQ(missing.status, 1);
    // Only the beginning is compared, because the reason after the colon is left open. The
    // catalogue notice comes before it: the plan was made first and the write failed afterwards.
    EXPECT_THAT(missing.err, testing::StartsWith(NO_CATALOGUE + "Die Datei „/nonexistent-dir/plan.json“ konnte nicht "
                                                                "geschrieben werden: "));
}

TEST(Cli, PlanTablesAsTheWindowExportsThem) {
    std::vector<zelvaro::CellTexts> items;
    // The expected tables are made with the same library functions from a plan computed in this
    // process, so the test shows that the program adds and drops nothing. Whether the tables
    // themselves are right is not decided here.
    for (const zelvaro::ObjectRow& row : berlin_plan()) items.push_back(zelvaro::row_cells(row));
    CliRun csv = cli("nachtplan --datum 2026-08-02 --ohne-katalogdaten --format csv");
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out, zelvaro::csv_export(items));
    CliRun txt = cli("nachtplan --datum 2026-08-02 --ohne-katalogdaten --format txt");
    EXPECT_EQ(txt.out, zelvaro::text_export(items));
    EXPECT_EQ(cli("nachtplan --datum 2026-08-02 --ohne-katalogdaten --format json").out,
              cli("nachtplan --datum 2026-08-02 --ohne-katalogdaten").out);
}

// A catalogue file that carries formulas: both CSV forms hand them to a spreadsheet as text,
// the JSON keeps them as they are.
TEST(Cli, FormulasFromTheCatalogueFileReachNoSpreadsheet) {
    const auto crafted = std::filesystem::temp_directory_path() / ("zelvaro-formel-" + std::to_string(::getpid()) + ".csv");
    // Doubled quotes inside a quoted field stand for one quote. The formula, which also contains
    // the separator, thus stays one value in the MajAx column, followed by @SUM(A1) as MinAx. The
    // last column gives the Messier numbers 4 and 62.
    std::ofstream(crafted) << "Name;Type;RA;Dec;Const;MajAx;MinAx;PosAng;B-Mag;V-Mag;M\n"
                              "NGC6121;GCl;16:23:35.22;-26:31:32.7;Sco;\"=HYPERLINK(\"\"http://127.0.0.1/x\"\";\"\"Hier "
                              "klicken\"\")&\"\"\";@SUM(A1);;;+5.8;4\n"
                              "NGC6266;GCl;17:01:12.60;-30:06:44.5;Oph;-2+3;\t-1;;;-cmd|' /C calc'!A0;62\n";
    const std::string url = "file://" + crafted.string();
    // A site at 30° south, where objects with declinations near −26° and −30° pass almost
    // overhead, so both crafted records appear in the plan.
    const std::string night = "nachtplan --datum 2026-08-02 --breite -30 --laenge -70 --utc -4 ";
    CliRun csv = cli(night + "--format csv", url);
    ASSERT_EQ(csv.status, 0) << csv.err;
    // The size cell joins both axes. It begins with an equals sign, so an apostrophe is put in
    // front, and because it contains quotes and semicolons the whole cell is quoted with its
    // quotes doubled. @SUM(A1) stands inside the cell and needs no apostrophe of its own. The
    // magnitude +5.8 was read as a number and is written as 5.8.
    EXPECT_NE(csv.out.find(";\"'=HYPERLINK(\"\"http://127.0.0.1/x\"\";\"\"Hier klicken\"\")&\"\" × @SUM(A1)′\";5.8ᵐ;"),
              std::string::npos) << csv.out;
    // A leading minus gets the apostrophe too when the text is no plain number. The magnitude of
    // this record cannot be read as a number and turns into a dash, so its text does not reach the
    // table.
    EXPECT_NE(csv.out.find(";'-2+3 × \t-1′;—;"), std::string::npos) << csv.out;
    EXPECT_NE(csv.out.find(";-30.11°;"), std::string::npos);  // the program's own numbers stay
    // The format "daten" is checked for the plan and for the altitude curves. The formula must not
    // show up there at all, not even behind an apostrophe.
    for (const std::string& data : {cli(night + "--format daten", url).out,
                                    cli("hoehenverlauf --datum 2026-08-02 --objekt M4 --format daten", url).out}) {
        EXPECT_EQ(data.find("=HYPERLINK"), std::string::npos);
        EXPECT_NE(data.find(";-"), std::string::npos);  // negative numbers stay numbers
    }
    EXPECT_NE(cli(night, url).out.find("\"größe\": \"=HYPERLINK(\\\"http://127.0.0.1/x\\\";"), std::string::npos);
    std::filesystem::remove(crafted);
}

TEST(Cli, BestNightsAsTables) {
    CliRun csv = cli("naechte --jahr 2026 --ohne-katalogdaten --format csv");
    ASSERT_EQ(csv.status, 0) << csv.err;
    // The three bytes at the front are the UTF-8 byte order mark. A night borrows the 13 columns
    // of the plan table: the date in the first, its object count in the second and the year's
    // total in the tenth, under "Beste Zeit". The remaining cells stay empty but keep their
    // separators.
    const std::string head = "\xEF\xBB\xBFObjekt/Nacht;Typ/Anzahl;Kurztext;RA;Dekl.;Größe;Helligkeit;Belichtung;Start;"
                             "Beste Zeit;Ende;Höhe;Mondabstand\r\n16.02.2026;72 sichtbare Objekte;;;;;;;;76 verschiedene;;;\r\n";
    EXPECT_EQ(csv.out.substr(0, head.size()), head);
    // Eleven line ends: the header and ten nights. The text form below has no header and ends its
    // lines with a bare line feed, which gives ten.
    EXPECT_EQ(count(csv.out, "\r\n"), 11);
    CliRun txt = cli("naechte --jahr 2026 --ohne-katalogdaten --format txt");
    const std::string line = "16.02.2026\t72 sichtbare Objekte\t\t\t\t\t\t\t\t76 verschiedene\t\t\t\n";
    EXPECT_EQ(txt.out.substr(0, line.size()), line);
    EXPECT_EQ(count(txt.out, "\n"), 10);
    EXPECT_EQ(txt.err, "Top 10 für 2026: 76 verschiedene Messier-Objekte abgedeckt.\n" + COVERED_IN_TWO);
}

TEST(Cli, NinaWritesTheSequenceOfTheScheduledRows) {
    CliRun run = cli("nina --datum 2026-08-02 --ohne-katalogdaten --filter Ha --scharfstellung --position-pruefen");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<zelvaro::ObjectRow> plan = berlin_plan();
    // The sequence functions take pointers to rows. They point into plan, which must neither
    // change its size nor go out of scope while targets is in use.
    std::vector<const zelvaro::ObjectRow*> targets;
    for (const zelvaro::ObjectRow& row : plan) targets.push_back(&row);
    // The three leading members are set by position: the filter name, then the two switches given
    // on the command line. The expected text comes from the library, so any difference lies in how
    // the program fills these options or plans the rows.
    EXPECT_EQ(run.out, zelvaro::write_json(zelvaro::nina_sequence_data(targets, {"Ha", true, true})));
    using namespace zelvaro::testing;
    zelvaro::JsonValue document = read_json(run.out);
    // The format wraps its lists in an object under the key "$values". The containers of the
    // targets are found in the second entry of the outermost list, hence at(1).
    const auto& area = as_array(member(member(document, "Items"), "$values")).at(1);
    const auto& containers = as_array(member(member(area, "Items"), "$values"));
    ASSERT_EQ(containers.size(), 33u);
    EXPECT_EQ(as_string(member(member(containers[0], "Target"), "TargetName")), "M94");
    // With both switches set, the container of a target holds five steps. ASSERT on the number of
    // containers above keeps this access to the first one within bounds.
    EXPECT_EQ(as_array(member(member(containers[0], "Items"), "$values")).size(), 5u);
    CliRun plain = cli("nina --datum 2026-08-02 --ohne-katalogdaten");
    EXPECT_EQ(plain.out, zelvaro::write_json(zelvaro::nina_sequence_data(targets, {})));
    CliRun waiting = cli("nina --datum 2026-08-02 --ohne-katalogdaten --startzeiten-abwarten");
    ASSERT_EQ(waiting.status, 0) << waiting.err;
    // The fourth member by position is the switch for waiting until the start times; the two
    // before it stay off. The filter must be spelled out here and equals the default, L.
    zelvaro::NinaOptions wait_only{"L", false, false, true};
    wait_only.setup_minutes = 1;  // the default set-up time, in which each target is readied
    EXPECT_EQ(waiting.out, zelvaro::write_json(zelvaro::nina_sequence_data(targets, wait_only)));
    EXPECT_NE(waiting.out.find("WaitForTime"), std::string::npos);
    CliRun bounded = cli("nina --datum 2026-08-02 --ohne-katalogdaten --blockende --meridian-flip");
    ASSERT_EQ(bounded.status, 0) << bounded.err;
    // Members are set by name here, and what is not named keeps its default. The clock has to be
    // given because the program passes on the offset of the night it planned.
    zelvaro::NinaOptions both;
    both.end_with_block = true;
    both.meridian_flip = true;
    both.clock = {2.0, {}};  // an August night in Berlin: no change
    EXPECT_EQ(bounded.out, zelvaro::write_json(zelvaro::nina_sequence_data(targets, both)));
}

TEST(Cli, AClockChangeInTheNightIsSaidOnceOnStandardError) {
    const std::string notice = "In dieser Nacht wird um 03:00 auf 02:00 zurückgestellt; die Zeiten des Plans gelten in "
                               "UTC+2.0, die Startzeiten der N.I.N.A.-Sequenz in Ortszeit.\n";
    for (const char* command : {"nina", "nachtplan"}) {
        // Without a zone or an offset the program uses its default zone. In the night that starts
        // on 24 October 2026 this zone goes back from summer time, which is what the notice
        // reports.
        CliRun run = cli(std::string(command) + " --datum 2026-10-24 --ohne-katalogdaten");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, notice) << command;
    }
    // A fixed offset has no clock changes, so the same night brings no notice.
    EXPECT_EQ(cli("nina --datum 2026-10-24 --ohne-katalogdaten --utc 2.0").err, "");
    // The Ekos schedule's notice names the Ekos schedule.
    const auto list = std::filesystem::temp_directory_path() / ("zelvaro-ekos-notice-" + std::to_string(::getpid()) + ".esl");
    CliRun ekos = cli("ekos --datum 2026-10-24 --ohne-katalogdaten --ausgabe " + list.string());
    // Takes the first line with its line break, because the report of the saved files follows it.
    // Without any line break npos + 1 is 0, the text is empty and the comparison fails.
    EXPECT_EQ(ekos.err.substr(0, ekos.err.find('\n') + 1),
              "In dieser Nacht wird um 03:00 auf 02:00 zurückgestellt; die Zeiten des Plans gelten in UTC+2.0, die "
              "Startzeiten des Ekos-Zeitplans in Ortszeit.\n");
    // The sequence files beside the list begin with the list's name without its extension.
    // Comparing the beginnings of the names removes them together with the list, however many
    // there are.
    for (const auto& entry : std::filesystem::directory_iterator(list.parent_path()))
        if (entry.path().filename().string().starts_with(list.stem().string())) std::filesystem::remove(entry.path());
}

TEST(Cli, AnOffsetThatCannotBeThePlacesIsSaidOnStandardError) {
    // A longitude of 151.21° divided by 15° per hour gives a solar time near UTC+10.1, about eight
    // hours away from Berlin's +2.0. The plan is still made and the status stays 0; the message is
    // advice.
    CliRun far = cli("nachtplan --datum 2026-06-21 --breite -33.87 --laenge 151.21 --zeitzone Europe/Berlin "
                     "--ohne-katalogdaten --format csv");
    ASSERT_EQ(far.status, 0) << far.err;
    EXPECT_EQ(far.err, "Der UTC-Versatz +2.0 passt nicht zur Länge 151.21°; bitte Zeitzone prüfen.\n");
    // With the place's own zone the offset is +10.0 and fits the longitude, so nothing is said.
    EXPECT_EQ(cli("nachtplan --datum 2026-06-21 --breite -33.87 --laenge 151.21 --zeitzone Australia/Sydney "
                  "--ohne-katalogdaten --format csv").err,
              "");
}

TEST(Cli, NinaIntoAFileReportsTheSaveAndRefusesAnEmptySchedule) {
    auto path = std::filesystem::temp_directory_path() / ("zelvaro-" + std::to_string(::getpid()) + ".sequence.json");
    CliRun saved = cli("nina --datum 2026-08-02 --nur-beste --ausgabe " + path.string());
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, "");
    // The report names the file without its folder and goes to standard error, which keeps
    // standard output empty when a file is written.
    EXPECT_EQ(saved.err, NO_CATALOGUE + "N.I.N.A.-Sequenz mit 15 Zielen gespeichert: " + path.filename().string() + "\n");
    EXPECT_EQ(slurp(path), cli("nina --datum 2026-08-02 --nur-beste").out);
    std::filesystem::remove(path);
    // Ten-hour frames: not one fits, so nothing is scheduled.
    CliRun none = cli("nina --datum 2026-08-02 --einzelbelichtung 36000 --ausgabe " + path.string());
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, NO_CATALOGUE +
                            "Kein Objekt ist lange genug am Stück sichtbar für je 1 Einzelbelichtung (600 min): am "
                            "längsten M13 mit 150 min. Einzelbelichtungen bis 9000 s passen.\n"
                            "Bitte zuerst einen Nachtplan mit mindestens einem konfliktfrei geplanten Objekt erstellen.\n");
    EXPECT_EQ(none.out, "");
    // The path was used and cleared by the first half of the test, so a file found here could only
    // come from this run. With an empty schedule none may be created.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Cli, EkosWritesTheListWithItsSequencesBesideIt) {
    auto folder = std::filesystem::temp_directory_path() / ("zelvaro-ekos-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto list = folder / "nacht.esl";
    CliRun saved = cli("ekos --datum 2026-08-02 --ohne-katalogdaten --filter Ha --ausgabe " + list.string());
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, "");
    EXPECT_EQ(saved.err, "Ekos-Zeitplan mit 33 Zielen gespeichert: nacht.esl\n");
    const std::string text = slurp(list);
    EXPECT_EQ(count(text, "<Job>"), 33);
    // The list refers to a sequence by its full path. The name of that file is made of the list's
    // name, the number of frames and their length, here 4 frames of 60 s.
    EXPECT_NE(text.find("<Sequence>" + (folder / "nacht_4x60s.esq").string() + "</Sequence>"), std::string::npos);
    EXPECT_NE(slurp(folder / "nacht_4x60s.esq").find("<Filter>Ha</Filter>"), std::string::npos);
    // Several files cannot go to standard output; without a plan nothing is written.
    CliRun piped = cli("ekos --datum 2026-08-02 --ohne-katalogdaten --ausgabe -");
    // A dash as the target means standard output elsewhere; for this command it counts as a wrong
    // call, hence status 2.
    EXPECT_EQ(piped.status, 2);
    // The folder is emptied and made again so that is_empty below speaks about the next run alone.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    CliRun none = cli("ekos --datum 2026-08-02 --ohne-katalogdaten --einzelbelichtung 36000 --ausgabe " + list.string());
    EXPECT_EQ(none.status, 1);
    // Checks the whole folder and not just the list, because sequence files left behind without a
    // list would be as wrong.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // A folder that is not there: the file's message, status 1.
    CliRun missing = cli("ekos --datum 2026-08-02 --ohne-katalogdaten --ausgabe " + (folder / "fehlt" / "x.esl").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("konnte nicht geschrieben werden"), std::string::npos) << missing.err;
    std::filesystem::remove_all(folder);
}

TEST(Cli, ExtraSecondsPerFrameLengthenTheBlocksWithinTheirRange) {
    // 121 and -1 lie just outside the range. 2.5 is refused and not cut, in contrast to
    // --einstellzeit and --einzelbelichtung, which are cut toward zero.
    for (const char* wrong : {"121", "-1", "2.5", "abc"}) {
        CliRun run = cli(std::string("nachtplan --datum 2026-08-02 --ohne-katalogdaten --zusatzzeit ") + wrong);
        EXPECT_EQ(run.status, 2) << wrong;
        EXPECT_EQ(run.err, "Die Zusatzzeit je Bild muss eine ganze Zahl von 0 bis 120 Sekunden sein.\n") << wrong;
    }
    // 5 s more for each 60 s frame: a block of n frames lasts ceil(n × 65 ÷ 60) minutes.
    CliRun plain = cli("nachtplan --datum 2026-08-02 --ohne-katalogdaten --format daten");
    // As an example, four 60 s frames take 4 minutes, while with 5 s more for each they take 4 ×
    // 65 = 260 s and need a block of 5 minutes.
    CliRun longer = cli("nachtplan --datum 2026-08-02 --ohne-katalogdaten --format daten --zusatzzeit 5");
    ASSERT_EQ(longer.status, 0) << longer.err;
    EXPECT_NE(plain.out, longer.out);
    EXPECT_EQ(cli("nachtplan --datum 2026-08-02 --ohne-katalogdaten --format daten --zusatzzeit 0").out, plain.out);
}

TEST(Cli, EkosReplacesNoFileOfTheUsersUnlessTold) {
    auto folder = std::filesystem::temp_directory_path() / ("zelvaro-ekos-user-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto list = folder / "nacht.esl";
    {
        // The inner block closes the stream, which puts the text on disk before the program looks
        // at the file. The name is the one the program itself will choose for its sequence.
        std::ofstream mine(folder / "nacht_4x60s.esq");
        mine << "meins";
    }
    const std::string run = "ekos --datum 2026-08-02 --ohne-katalogdaten --ausgabe " + list.string();
    CliRun refused = cli(run);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "Die Datei „nacht_4x60s.esq“ stammt nicht von diesem Ekos-Zeitplan und würde ersetzt. "
                           "Mit --ueberschreiben ersetzen.\n");
    EXPECT_EQ(slurp(folder / "nacht_4x60s.esq"), "meins");
    // The refusal has to come before anything is written: the user's file keeps its text and no
    // list appears either.
    EXPECT_FALSE(std::filesystem::exists(list));
    CliRun allowed = cli(run + " --ueberschreiben");
    ASSERT_EQ(allowed.status, 0) << allowed.err;
    // The replaced file now holds the program's own sequence, with the default filter L.
    EXPECT_NE(slurp(folder / "nacht_4x60s.esq").find("<Filter>L</Filter>"), std::string::npos);
    // Its own list and sequences are no question.
    EXPECT_EQ(cli(run).status, 0);
    // A list of someone else's at the path is refused in the same way.
    {
        std::ofstream theirs(folder / "fremd.esl");
        theirs << "<SchedulerList/>";
    }
    // This list has a name of its own, so the earlier run cannot have produced it, and the message
    // must name exactly this file.
    CliRun foreign_list = cli("ekos --datum 2026-08-02 --ohne-katalogdaten --ausgabe " + (folder / "fremd.esl").string());
    EXPECT_EQ(foreign_list.status, 1);
    EXPECT_NE(foreign_list.err.find("„fremd.esl“"), std::string::npos) << foreign_list.err;
    // No file name, a control character: usage errors.
    EXPECT_EQ(run_cli({"ekos", "--datum", "2026-08-02", "--ohne-katalogdaten", "--ausgabe", ""}).status, 2);
    // The literal is broken before the a, which is a hex digit and would otherwise belong to the
    // escape. What arrives is H, the control character 1 and a.
    CliRun control = run_cli({"ekos", "--datum", "2026-08-02", "--ohne-katalogdaten", "--filter", "H\x01" "a", "--ausgabe",
                              (folder / "neu.esl").string()});
    EXPECT_EQ(control.status, 2);
    EXPECT_NE(control.err.find("Steuerzeichen U+0001"), std::string::npos) << control.err;
    // The list must not exist afterwards, so the character is refused before the first write.
    EXPECT_FALSE(std::filesystem::exists(folder / "neu.esl"));
    std::filesystem::remove_all(folder);
}

// The curves of the Berlin night: on the plan's grid the very numbers of the plan, and the
// plan's block and best time for each object.
TEST(Cli, AltitudeCurvesCarryThePlansNumbers) {
    using namespace zelvaro::testing;
    // The second id is given in lower case on purpose. The program has to answer with the
    // catalogue's spelling, because the lookup in the plan below compares ids exactly.
    CliRun run = cli("hoehenverlauf --datum 2026-08-02 --ohne-katalogdaten --objekt M13 --objekt m31 --schritt 10");
    ASSERT_EQ(run.status, 0) << run.err;
    const zelvaro::JsonValue json = read_json(run.out);
    EXPECT_EQ(as_string(member(json, "datum")), "2026-08-02");
    const double illumination = std::get<double>(member(json, "mond_beleuchtung").variant());
    EXPECT_NEAR(illumination, 0.8, 0.1);  // two days after full Moon

    const std::vector<zelvaro::ObjectRow> plan = berlin_plan();
    // Returns a reference into plan, which stays unchanged for the rest of the test. The id must
    // occur in the plan, since the iterator found is dereferenced directly.
    auto planned = [&](const std::string& id) -> const zelvaro::ObjectRow& {
        return *std::find_if(plan.begin(), plan.end(), [&](const auto& r) { return r.entry.id == id; });
    };
    const zelvaro::JsonArray& objects = as_array(member(json, "objekte"));
    ASSERT_EQ(objects.size(), 2u);
    for (const zelvaro::JsonValue& object : objects) {
        const zelvaro::ObjectRow& row = planned(as_string(member(object, "objekt")));
        // Plan minutes count from noon, and 720 more turn them into minutes after midnight: minute
        // 600 becomes 1320, which is 22:00.
        EXPECT_EQ(as_string(member(object, "beob_start")), zelvaro::minute_to_time(zelvaro::block_start_minute(row) + 720));
        EXPECT_EQ(as_string(member(object, "beob_ende")), zelvaro::minute_to_time(zelvaro::block_end_minute(row) + 720));
        EXPECT_EQ(as_string(member(object, "beste_zeit")), zelvaro::minute_to_time(row.visibility->best_minute + 720));
        // Compared without tolerance, so the JSON must carry enough digits for the number to read
        // back as the same double.
        EXPECT_EQ(std::get<double>(member(object, "höhe").variant()), row.visibility->best_altitude);
    }

    // Altitudes of Sun and Moon, one sample for every 20 minutes. The index is the minute divided
    // by 20, so minute 140 is sample 7.
    const std::vector<zelvaro::ScaleSample>& samples = *plan.front().visibility->scale_samples;
    int on_grid = 0;
    for (const zelvaro::JsonValue& step : as_array(member(json, "verlauf"))) {
        const int minute = int(std::get<std::int64_t>(member(step, "minute").variant()));
        EXPECT_EQ(as_string(member(step, "zeit")), zelvaro::minute_to_time(minute + 720));
        // The curves were asked for in steps of 10 minutes, so every other step falls between two
        // samples of the plan and has no number to compare with.
        if (minute % 20) continue;
        ++on_grid;
        EXPECT_EQ(std::get<double>(member(step, "sonne").variant()), samples[size_t(minute / 20)].sun_altitude);
        EXPECT_EQ(std::get<double>(member(step, "mond").variant()), samples[size_t(minute / 20)].moon_altitude);
        const zelvaro::ObjectRow& m13 = planned("M13");
        // The plan keeps the altitude and Moon distance of an object at its best minute, so the
        // curve of M13 is compared at that one step.
        if (minute == m13.visibility->best_minute) {
            const zelvaro::JsonValue& values = member(member(step, "objekte"), "M13");
            EXPECT_EQ(std::get<double>(member(values, "höhe").variant()), m13.visibility->best_altitude);
            EXPECT_EQ(std::get<double>(member(values, "mondabstand").variant()), m13.visibility->moon_distance);
        }
    }
    // Without this check the loop could pass although no step had fallen on the plan's grid and
    // nothing had been compared.
    EXPECT_GT(on_grid, 20);
}

TEST(Cli, AltitudeCurvesAsCsvAndTheirBadInput) {
    CliRun csv = cli("hoehenverlauf --datum 2026-08-02 --ohne-katalogdaten --objekt M31 --format csv --schritt 60");
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::string header = "\xEF\xBB\xBFzeit;sonne;mond;M31 höhe;M31 mondabstand\r\n";
    EXPECT_EQ(csv.out.substr(0, header.size()), header);
    // All line ends are compared with the header plus the rows whose time ends in :00, :20 or :40.
    // The check therefore holds whichever of these minutes the hourly rows start on.
    EXPECT_EQ(count(csv.out, "\r\n"), 1 + count(csv.out, ":00;") + count(csv.out, ":20;") + count(csv.out, ":40;"));

    struct Case {
        const char* args;
        const char* message;
    };
    // 0 and 61 lie just outside the range of --schritt, and a fraction is refused and not cut. In
    // the first case one known object does not make up for an unknown one: the whole call is
    // refused.
    const Case cases[] = {
        {"--objekt M31 --objekt M111", "Unbekanntes Objekt: M111.\n"},
        {"", "Bitte mindestens ein Objekt mit --objekt angeben, z. B. --objekt M31.\n"},
        {"--objekt M31 --schritt 0", "--schritt muss eine ganze Zahl von 1 bis 60 sein.\n"},
        {"--objekt M31 --schritt 61", "--schritt muss eine ganze Zahl von 1 bis 60 sein.\n"},
        {"--objekt M31 --schritt 2.5", "--schritt muss eine ganze Zahl von 1 bis 60 sein.\n"},
        {"--objekt M31 --format txt", "Unbekanntes Format „txt“: erlaubt sind json, csv und daten.\n"},
    };
    for (const Case& c : cases) {
        CliRun run = cli(std::string("hoehenverlauf --datum 2026-08-02 --ohne-katalogdaten ") + c.args);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_EQ(run.err, c.message) << c.args;
        EXPECT_TRUE(run.out.empty()) << c.args;
    }
}

// Help and version as shells expect them, and a wrong call answered with how to call.
TEST(CliConventions, HelpVersionAndWrongCalls) {
    using testing::AllOf;
    using testing::HasSubstr;
    using testing::IsEmpty;
    using testing::StartsWith;
    // Matchers allow both kinds of expectation in one table: a plain string converts to an exact
    // comparison, while StartsWith and HasSubstr leave the rest of a long help text open.
    struct Case {
        std::vector<std::string> args;
        int status;
        testing::Matcher<std::string> out;
        testing::Matcher<std::string> err;
    };
    const std::string general = "Zelvaro 1.0.0 – Messier-Beobachtungsplanung auf der Kommandozeile\n";
    const std::string usage = "Aufruf: zelvaro-cli nachtplan|naechte|nina|ekos|hoehenverlauf|orte|projekt [Optionen]\nHilfe: zelvaro-cli --help\n";
    // A request for help or the version wins over the other arguments of a call and gives status 0
    // on standard output. Wrong calls give status 2 and keep standard output empty. In the last
    // case two bytes that are no UTF-8 come back as one replacement character each; its literal is
    // broken before the e, a hex digit.
    const Case cases[] = {
        {{"--version"}, 0, "zelvaro-cli 1.0.0\n", IsEmpty()},
        {{"-V"}, 0, "zelvaro-cli 1.0.0\n", IsEmpty()},
        {{"nina", "--datum", "2026-08-02", "-V"}, 0, "zelvaro-cli 1.0.0\n", IsEmpty()},
        {{"--help"}, 0, AllOf(StartsWith(general), HasSubstr("Optionen von hoehenverlauf:")), IsEmpty()},
        {{"-h"}, 0, StartsWith(general), IsEmpty()},
        {{"nachtplan", "-h"}, 0,
         AllOf(StartsWith("Aufruf: zelvaro-cli nachtplan [Optionen]\nNachtplan mit Belichtungsblöcken für eine Nacht.\n"),
               HasSubstr("  --einstellzeit MINUTEN"), HasSubstr("  -V, --version"), testing::Not(HasSubstr("--scharfstellung"))),
         IsEmpty()},
        {{"naechte", "--jahr", "2026", "--help"}, 0,
         AllOf(StartsWith("Aufruf: zelvaro-cli naechte [Optionen]\n"), HasSubstr("--ohne-abdeckung")), IsEmpty()},
        {{"hoehenverlauf", "--help"}, 0,
         AllOf(StartsWith("Aufruf: zelvaro-cli hoehenverlauf [Optionen]\n"), HasSubstr("--objekt ID")), IsEmpty()},
        // No arguments at all is a wrong call too: the whole help, on standard error.
        {{}, 2, IsEmpty(), AllOf(StartsWith(general), HasSubstr("Optionen von nina:"))},
        {{"nachtplan", "--gibtsnicht"}, 2, IsEmpty(),
         "Unbekannte Option „--gibtsnicht“.\nAufruf: zelvaro-cli nachtplan [Optionen]\nHilfe: zelvaro-cli nachtplan --help\n"},
        {{"nachtplan", "--datum"}, 2, IsEmpty(),
         "Der Option „--datum“ fehlt ihr Wert JJJJ-MM-TT.\nAufruf: zelvaro-cli nachtplan [Optionen]\n"
         "Hilfe: zelvaro-cli nachtplan --help\n"},
        {{"nina", "--format", "json"}, 2, IsEmpty(), StartsWith("Unbekannte Option „--format“.\nAufruf: zelvaro-cli nina [Optionen]\n")},
        {{"naechte", "--ohne-abdeckung=ja"}, 2, IsEmpty(), StartsWith("Die Option „--ohne-abdeckung“ nimmt keinen Wert an.\n")},
        {{"hoehenverlauf", "M31"}, 2, IsEmpty(),
         "Unerwartetes Argument „M31“.\nAufruf: zelvaro-cli hoehenverlauf [Optionen]\nHilfe: zelvaro-cli hoehenverlauf --help\n"},
        {{"nachtplan", "-x"}, 2, IsEmpty(), StartsWith("Unerwartetes Argument „-x“.\n")},
        {{"nachtplan", "--zeitzone"}, 2, IsEmpty(), StartsWith("Der Option „--zeitzone“ fehlt ihr Wert ZONE.\n")},
        {{"sternkarte"}, 2, IsEmpty(), "Unbekannter Befehl „sternkarte“.\n" + usage},
        {{"--versio"}, 2, IsEmpty(), "Unbekannte Option „--versio“.\n" + usage},
        // What is echoed stays UTF-8.
        {{"nachtplan", "--gr\xF6\xDF" "e"}, 2, IsEmpty(), StartsWith("Unbekannte Option „--gr\uFFFD\uFFFDe“.\n")},
    };
    for (const Case& c : cases) {
        // Names the arguments in a failure message, since all cases share the same three checks.
        SCOPED_TRACE(testing::PrintToString(c.args));
        CliRun run = run_cli(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_THAT(run.out, c.out);
        EXPECT_THAT(run.err, c.err);
    }
}

#ifdef ZELVARO_WINDOW_PATH
// The window program answers as a command-line program would, without a display.
TEST(CliConventions, TheWindowProgramAnswersWithoutAWindow) {
    struct Case { const char* arg; const char* out; };
    // Only the first element names its type. The loop deduces the type of the list from it, and
    // the bare braces that follow are converted.
    for (const Case& c : {Case{"--version", "zelvaro 1.0.0\n"}, {"-V", "zelvaro 1.0.0\n"},
                          {"--help", "Aufruf: zelvaro [Qt-Optionen]\n"}, {"-h", "Aufruf: zelvaro [Qt-Optionen]\n"}}) {
        SCOPED_TRACE(c.arg);
        // No platform plug-in could start: QT_QPA_PLATFORM names one that does not exist.
        ::setenv("QT_QPA_PLATFORM", "keine", 1);
        // run_cli copies the environment of the test process at the moment of the call. The
        // variable must therefore be set before it and can be removed right after, so that later
        // tests do not inherit it.
        CliRun run = run_cli({c.arg}, Launch{Stdout::file, OFFLINE, ZELVARO_WINDOW_PATH});
        ::unsetenv("QT_QPA_PLATFORM");
        EXPECT_EQ(run.status, 0);
        EXPECT_THAT(run.out, testing::StartsWith(c.out));
        EXPECT_EQ(run.err, "");
    }
    // The window program checks its writes in the same way: the text of --version cannot be stored
    // on the full device, so the status is 1 and the reason is told.
    CliRun full = run_cli({"--version"}, Launch{Stdout::full_device, OFFLINE, ZELVARO_WINDOW_PATH});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "Die Ausgabe konnte nicht auf die Standardausgabe geschrieben werden: "
                        "Auf dem Datenträger ist nicht genug Platz.\n");
}
#endif

// Every write to standard output is checked: a failure is a message with its reason and
// status 1, never a silent success; only a pipe or socket whose reader went away ends the run
// quietly, not one that merely reports a break.
TEST(CliConventions, AFailedWriteToStandardOutputIsAFailure) {
    const std::string lead = "Die Ausgabe konnte nicht auf die Standardausgabe geschrieben werden: ";
    const std::string failed = lead + "Auf dem Datenträger ist nicht genug Platz.\n";
    const std::string closed = lead + "Die Standardausgabe ist nicht geöffnet.\n";
    const std::string broken = lead + "Die Weiterleitung der Ausgabe meldet einen Abbruch (Systemfehler 32: Broken pipe).\n";
    struct Case {
        std::vector<std::string> args;
        Stdout stdout_to;
        testing::Matcher<std::string> err;
    };
    const std::vector<std::string> night = {"--datum", "2026-08-02", "--ohne-katalogdaten"};
    // Takes the command by value and appends the date and the catalogue switch to that copy. The
    // cases without it are calls for help, the version or a year, or need the catalogue notice.
    auto with = [&](std::vector<std::string> command) {
        command.insert(command.end(), night.begin(), night.end());
        return command;
    };
    const Case cases[] = {
        {with({"nachtplan"}), Stdout::full_device, failed},
        {with({"nachtplan", "--format", "csv", "--ausgabe", "-"}), Stdout::full_device, failed},
        {with({"nina"}), Stdout::full_device, failed},
        {with({"hoehenverlauf", "--objekt", "M13"}), Stdout::full_device, failed},
        // The year's summary follows only a written result.
        {{"naechte", "--jahr", "2026", "--ohne-katalogdaten"}, Stdout::full_device, failed},
        {{"--help"}, Stdout::full_device, failed},
        {{"nachtplan", "--help"}, Stdout::full_device, failed},
        {{"--version"}, Stdout::full_device, failed},
        {with({"nachtplan"}), Stdout::closed, closed},
        {{"naechte", "--jahr", "2026", "--ohne-katalogdaten"}, Stdout::closed, closed},
        // The catalogue download opens descriptors of its own, which must not take the place of stdout.
        {{"nachtplan", "--datum", "2026-08-02"}, Stdout::closed, NO_CATALOGUE + closed},
        {with({"nina"}), Stdout::broken_pipe, ""},
        {{"--help"}, Stdout::broken_pipe, ""},
        {with({"nachtplan"}), Stdout::socket_reader_gone, ""},
        {with({"nachtplan"}), Stdout::socket_shut, broken},
        {{"--version"}, Stdout::socket_shut, broken},
    };
    for (const Case& c : cases) {
        // An enum class has no text form of its own, so its number appears in the trace; 0 is the
        // first enumerator, file.
        SCOPED_TRACE(testing::PrintToString(c.args) + " to " + std::to_string(int(c.stdout_to)));
        CliRun run = run_cli(c.args, Launch{c.stdout_to});
        // The status is 1 in the quiet cases as well. A reader that went away suppresses the
        // message, but the output was still not delivered.
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, c.err);
    }
}

TEST(CliConventions, ADashWritesToStandardOutput) {
    const CliRun plain = cli("nachtplan --datum 2026-08-02 --ohne-katalogdaten");
    EXPECT_EQ(cli("nachtplan --datum 2026-08-02 --ohne-katalogdaten --ausgabe -").out, plain.out);
    // The dash is given after an equals sign here and as a separate argument above; both forms
    // must mean standard output.
    CliRun nina = cli("nina --datum 2026-08-02 --ohne-katalogdaten --ausgabe=-");
    EXPECT_EQ(nina.status, 0);
    EXPECT_EQ(nina.out, cli("nina --datum 2026-08-02 --ohne-katalogdaten").out);
    EXPECT_EQ(nina.err, "");  // no file, so no "gespeichert"
}

// --ausgabe saves as the window does: a write that fails part-way leaves the old file, and a
// device or a pipe is never replaced by a file (nor is a pipe opened, which would wait).
TEST(CliConventions, TheOutputFileIsWrittenWholeOrNotAtAll) {
    // A folder of its own makes it possible to count its entries later and to notice any further
    // file left beside the plan.
    const auto dir = std::filesystem::temp_directory_path() / ("zelvaro-ausgabe-" + std::to_string(::getpid()));
    std::filesystem::create_directory(dir);
    const std::string path = (dir / "plan.json").string();
    // The unnamed stream is destroyed at the end of the statement, so the old text is on disk
    // before the program runs.
    std::ofstream(path) << "alter Plan";
    const std::vector<std::string> plan = {"nachtplan", "--datum", "2026-08-02", "--ohne-katalogdaten", "--ausgabe"};
    // Builds the argument list directly, which keeps the target one argument whatever characters
    // the path contains.
    auto into = [&](const std::string& target) {
        std::vector<std::string> args = plan;
        args.push_back(target);
        return args;
    };
    // The plan is some 30 KB; the limit stops it after the first kilobyte.
    CliRun cut = run_cli(into(path), Launch{Stdout::file, OFFLINE, ZELVARO_CLI_PATH, 1024});
    EXPECT_EQ(cut.status, 1);
    EXPECT_THAT(cut.err, testing::StartsWith("Die Datei „" + path + "“ konnte nicht geschrieben werden: "));
    EXPECT_EQ(cut.out, "");
    // The old content must survive the write that was stopped at the limit. The plan can therefore
    // not be written straight over the existing file.
    EXPECT_EQ(slurp(path), "alter Plan");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no temporary file left

    CliRun whole = run_cli(into(path));
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(slurp(path), cli("nachtplan --datum 2026-08-02 --ohne-katalogdaten").out);

    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A device, a named pipe and a folder: three targets that exist but are no regular files.
    // Nobody reads from the pipe, so opening it for writing in the ordinary way would block and
    // the test would not end.
    for (const std::string& target : {std::string("/dev/full"), fifo, dir.string()}) {
        SCOPED_TRACE(target);
        CliRun refused = run_cli(into(target));
        EXPECT_EQ(refused.status, 1);
        EXPECT_THAT(refused.err, testing::StartsWith("Die Datei „" + target + "“ konnte nicht geschrieben werden: "));
    }
    // Looks at the kind of both targets after the refusals: replacing one through a rename would
    // have left a regular file at its path.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    std::filesystem::remove_all(dir);
}

// A missing catalogue changes the plan (frames follow brightness), so the run says so once;
// asked to go without, it stays silent.
TEST(CliConventions, AMissingCatalogueIsToldOnce) {
    const std::string file = "file://" ZELVARO_TEST_DATA "/openngc/NGC.csv";
    // Should the run open the pipe, it gets a catalogue and stays silent.
    zelvaro::testing::GuardedFifo fifo(std::filesystem::temp_directory_path() /
                                           ("zelvaro-katalog-" + std::to_string(::getpid()) + ".fifo"),
                                       slurp(ZELVARO_TEST_DATA "/openngc/NGC.csv"));
    // The test needs a real named pipe at this path; without one the second case would merely
    // repeat that of the missing file.
    ASSERT_TRUE(fifo.made());
    const auto header_only = std::filesystem::temp_directory_path() / ("zelvaro-kopf-" + std::to_string(::getpid()) + ".csv");
    std::ofstream(header_only) << "Name;Type;RA;Dec;Const;MajAx;MinAx;PosAng;B-Mag;V-Mag;M\n";
    struct Case { std::string args; std::string url; std::string err; };
    // The addresses stand for different ways to get no usable data: no file, a pipe, an endless
    // device, a text that is no catalogue, and a header without records. In the data address %3B
    // is a semicolon and %0A a line feed. The last three cases must stay silent, because the file
    // is good or was not wanted.
    const Case cases[] = {
        {"nachtplan --datum 2026-08-02", OFFLINE, NO_CATALOGUE},
        {"nachtplan --datum 2026-08-02", "file://" + fifo.path().string(), NO_CATALOGUE},
        // Read, but without a single Messier record: as useless as no file.
        {"nachtplan --datum 2026-08-02", "file:///dev/zero", NO_CATALOGUE},
        {"nachtplan --datum 2026-08-02", "file:///proc/self/maps", NO_CATALOGUE},
        {"nachtplan --datum 2026-08-02", "data:text/plain,Name%3BM%3BMajAx%0A", NO_CATALOGUE},
        {"nachtplan --datum 2026-08-02", "file://" + header_only.string(), NO_CATALOGUE},
        {"hoehenverlauf --datum 2026-08-02 --objekt M13", OFFLINE, NO_CATALOGUE},
        {"nachtplan --datum 2026-08-02", file, ""},
        {"nachtplan --datum 2026-08-02 --ohne-katalogdaten", OFFLINE, ""},
        {"nina --datum 2026-08-02 --ohne-katalogdaten", OFFLINE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + " " + c.url);
        CliRun run = cli(c.args, c.url);
        // A missing catalogue is no failure: the plan is still made, with frames spread evenly,
        // and the status is 0.
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, c.err);
    }
    std::filesystem::remove(header_only);
    // The same visible objects either way; the frames differ.
    const std::string offline = cli("nachtplan --datum 2026-08-02 --format csv", OFFLINE).out;
    const std::string enriched = cli("nachtplan --datum 2026-08-02 --format csv", file).out;
    // Each row ends with CRLF, so equal counts mean equally many objects. The comparison after it
    // shows that the content of the rows changed nevertheless.
    EXPECT_EQ(count(offline, "\r\n"), count(enriched, "\r\n"));
    EXPECT_NE(offline, enriched);
}

// Every limit of the limit table reaches the form, the help of each planning command and the
// manual page, with the same default; nothing names a limit the table does not have.
TEST(LimitTable, TheFormTheHelpAndTheManualPageFollowIt) {
    using namespace zelvaro;
    // The page is found by its place relative to the test data folder, so moving either of them
    // breaks this path.
    std::ifstream page_file(std::string(ZELVARO_TEST_DATA) + "/../../packaging/linux/man/zelvaro-cli.1");
    ASSERT_TRUE(page_file) << "no manual page";
    std::stringstream page_text;
    page_text << page_file.rdbuf();
    // The page as plain words: roff's minus signs as "-".
    std::string page = page_text.str();
    // The search goes on at the place of the replacement. Each round removes one backslash, so the
    // loop comes to an end.
    for (size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at)) page.replace(at, 2, "-");
    const CliRun plan_help = run_cli({"nachtplan", "--help"});
    const CliRun nina_help = run_cli({"nina", "--help"});
    const PlanForm form;
    for (const LimitRow& row : limit_rows()) {
        const std::string option = "--" + std::string(row.option);
        SCOPED_TRACE(option);
        // The row holds a pointer to a member of the form, which picks the field that belongs to
        // this limit. A freshly made form must already carry the table's default in it.
        EXPECT_EQ(form.*row.field, form_default(row.key));
        // Option and value name must follow each other as they do in the help, indented by two
        // spaces. Searching for the option alone would also hit a mention of it in some other
        // sentence.
        const std::string help_line = "  " + option + " " + std::string(row.value_name);
        for (const CliRun* help : {&plan_help, &nina_help}) {
            EXPECT_NE(help->out.find(help_line), std::string::npos);
            EXPECT_NE(help->out.find(option_help(row)), std::string::npos) << option_help(row);
        }
        const size_t entry = page.find(".BI " + option + " \" " + std::string(row.value_name) + "\"");
        // Must stop the test here: with npos as the start, the substr below would throw.
        ASSERT_NE(entry, std::string::npos) << "the manual page has no entry";
        // The entry reaches to the next .TP, the macro that begins a new item. For the last item
        // find returns npos, the length becomes very large and substr takes the rest of the page.
        const std::string described = page.substr(entry, page.find(".TP", entry) - entry);
        // The default is looked for only where the row asks for it to be named in the help.
        if (row.help_names_default) {
            EXPECT_NE(described.find("(Standard: " + help_number(row.default_value) + ")"), std::string::npos) << described;
        }
    }
}

// The command line says on standard error what the window's status line says, once each:
// the horizon lines it left out, the Moon distance by phase, the targets that did not fit.
TEST(Cli, SaysWhatTheWindowSaysOnceEach) {
    const auto horizon = std::filesystem::temp_directory_path() / ("zelvaro-horizont-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream file(horizon);
        file << "0 10\n90,5 25\n180 30\n7S 20\n270 15\n";
    }
    const std::string told =
        "Horizont „" + horizon.filename().string() + "“ mit 3 Punkten geladen. 1 Zeile ohne zwei Zahlen übersprungen "
        "(Zeile 4). 1 Zeile mit Dezimalkomma wie in N.I.N.A. übersprungen (Zeile 2), zuerst „90,5 25“; "
        "Dezimalzahlen bitte mit Punkt schreiben.\n";
    const std::string night = "--datum 2026-08-02 --utc 2 --ohne-katalogdaten --horizont " + horizon.string();
    // Both commands end with a space, to which the shared options are appended. The complete
    // standard error is compared, so a notice given twice would fail.
    for (const char* command : {"nachtplan ", "hoehenverlauf --objekt M31 "}) {
        CliRun run = cli(command + night);
        EXPECT_EQ(run.status, 0) << command << run.err;
        EXPECT_EQ(run.err, told) << command;
    }
    std::filesystem::remove(horizon);

    const std::string by_phase = "Mondabstand nach Phase: ";
    CliRun phase = cli("nachtplan --datum 2026-12-15 --utc 1 --ohne-katalogdaten --mondphase 7");
    EXPECT_EQ(phase.status, 0);
    EXPECT_EQ(count(phase.err, by_phase), 1) << phase.err;
    // Only the ending is fixed, which leaves the distance and the percentage of illumination in
    // front of it open.
    EXPECT_TRUE(phase.err.ends_with(" % beleuchtetem Mond.\n")) << phase.err;

    // Targets left out, for every command that plans.
    const std::string left_out = "M94, M33 und M34 passten nicht mehr in die Nacht.\n";
    const std::string crowded = "--datum 2026-08-02 --utc 2 --ohne-katalogdaten --einzelbelichtung 200 ";
    EXPECT_EQ(cli("nachtplan " + crowded).err, left_out);
    // The curve of a single object still rests on the plan of the whole night, so it reports the
    // same targets that found no room.
    EXPECT_EQ(cli("hoehenverlauf --objekt M31 " + crowded).err, left_out);
    EXPECT_EQ(cli("nina " + crowded).err, left_out);
    const auto folder = std::filesystem::temp_directory_path() / ("zelvaro-ekos-left-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    CliRun ekos = cli("ekos " + crowded + "--ausgabe " + (folder / "nacht.esl").string());
    EXPECT_EQ(ekos.status, 0) << ekos.err;
    // Three targets are named as left out, and the remaining 30 of the 33 are in the list. The
    // notice about the plan comes before the report of the saved file.
    EXPECT_EQ(ekos.err, left_out + "Ekos-Zeitplan mit 30 Zielen gespeichert: nacht.esl\n");
    std::filesystem::remove_all(folder);
}

// "Auswahl" and the object types on the command line.
TEST(Cli, ChoosesTheBestByTimeAndPlansTheChosenTypes) {
    // The text ends with a space so that a further option can be appended. When it is used as it
    // stands, the splitting in cli adds no empty argument for that space.
    const std::string sydney = "nachtplan --datum 2026-04-04 --zeitzone Australia/Sydney --breite -33.87 --laenge 151.21 "
                               "--ohne-katalogdaten --nur-beste --ziele 3 ";
    CliRun by_time = cli(sydney + "--auswahl dauer");
    ASSERT_EQ(by_time.status, 0) << by_time.err;
    EXPECT_NE(by_time.out.find("\"id\": \"M61\""), std::string::npos);
    // Choosing by altitude is what happens without --auswahl, so naming it must not change the
    // output.
    EXPECT_EQ(cli(sydney + "--auswahl hoehe").out, cli(sydney).out);
    const std::string night = "nachtplan --datum 2026-08-02 --utc 2 --ohne-katalogdaten ";
    CliRun galaxies = cli(night + "--typ galaxie --format csv");
    ASSERT_EQ(galaxies.status, 0) << galaxies.err;
    EXPECT_EQ(galaxies.out.find("Sternhaufen"), std::string::npos);
    // The option may be repeated and the types add up. All four together admit the whole
    // catalogue, the same as giving no type.
    EXPECT_EQ(cli(night + "--typ galaxie --typ nebel --typ sternhaufen --typ andere").out, cli(night).out);
    struct Case { std::string args; std::string message; };
    for (const Case& c : {Case{night + "--typ sterne", "Unbekannter Objekttyp „sterne“: erlaubt sind galaxie, nebel, sternhaufen und andere.\n"},
                          Case{night + "--nur-beste --auswahl lang", "Unbekannte Auswahl „lang“: erlaubt sind hoehe und dauer.\n"},
                          Case{night + "--auswahl dauer", "--auswahl gilt nur zusammen mit --nur-beste.\n"}}) {
        CliRun run = cli(c.args);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_EQ(run.err, c.message) << c.args;
    }
    CliRun year = cli("naechte --jahr 2026 --utc 1 --ohne-katalogdaten --typ nebel");
    ASSERT_EQ(year.status, 0) << year.err;
    EXPECT_NE(year.err.find("verschiedene Messier-Objekte abgedeckt."), std::string::npos);
    // Takes the number after the colon: stoi reads the digits and stops at the space, so "2026: 8
    // verschiedene" would give 8. With nebulae alone the year can cover at most eight objects.
    EXPECT_LE(std::stoi(year.err.substr(year.err.find(": ") + 2)), 8) << year.err;
}
