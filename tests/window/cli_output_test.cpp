// zelvaro-cli's standard output as a pipe whose reader has closed it, on Linux and on Windows
// alike (these tests, unlike the engine's, also run as Windows programs): only then does a
// failed write end quietly.
#include <gtest/gtest.h>

#include <QProcess>
#ifndef _WIN32
#include <csignal>
#endif

TEST(CliOutput, AReaderThatClosesThePipeEndsTheRunQuietly) {
    for (const QStringList& arguments : {QStringList{"naechte", "--jahr", "2026", "--ohne-katalogdaten"},
                                         QStringList{"nachtplan", "--datum", "2026-08-02", "--ohne-katalogdaten",
                                                     "--format", "csv"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        // The reader reads nothing and has ended before the writer starts.
        QProcess writer, reader;
        writer.setStandardOutputProcess(&reader);
        reader.start(ZELVARO_CLI_PATH, {"--version"});
        ASSERT_TRUE(reader.waitForFinished(60000));
#ifndef _WIN32
        // As a shell pipeline's tools may run, so that the write fails instead of ending the run.
        writer.setChildProcessModifier([] { ::signal(SIGPIPE, SIG_IGN); });
#endif
        writer.start(ZELVARO_CLI_PATH, arguments);
        ASSERT_TRUE(writer.waitForFinished(120000));
        EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer.exitCode(), 1);
        EXPECT_EQ(writer.readAllStandardError(), "");
    }
}
