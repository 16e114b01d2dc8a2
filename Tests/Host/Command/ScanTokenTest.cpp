#include "Host/Command/ScanFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using testsupport::readFile;
using testsupport::runProcess;
using testsupport::ScriptedServer;

/// Where `scan` has the server's token from, and where it never shows.
class ScanToken : public testsupport::ScanFixture {};

TEST_F(ScanToken, TheTokenComesFromItsFile) {
    answerWith("front.xml");
    for (const std::string ending : {"", "\n", "\r\n"}) {
        const auto file = mFolder.write("token", "from-file" + ending);
        EXPECT_EQ(scan({mFront, "--token-file", file.string()}).status, 0);
        EXPECT_EQ(mServer.requests().back().header("auth"), "from-file");
    }
}

TEST_F(ScanToken, WithoutATokenNothingIsSent) {
    const struct {
        const char* name;
        std::string contents;
    } files[] = {{"empty", ""}, {"line break only", "\n"}, {"two lines", "a\nb\n"}, {"NUL", std::string("a\0b", 3)}};
    for (const auto& file : files) {
        const auto path = mFolder.write("token", file.contents);
        const auto result = scan({mFront, "--token-file", path.string()});
        EXPECT_EQ(result.status, 2) << file.name;
        EXPECT_THAT(result.error, HasSubstr(path.string())) << file.name;
    }
    EXPECT_EQ(scan({mFront, "--token-file", (mFolder / "missing").string()}).status, 2);
    auto none = call({mFront});
    none.environment["QVCARDSCAN_TOKEN"] = std::nullopt;
    const auto result = runProcess(none);
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.error, HasSubstr("--token-file"));
    EXPECT_THAT(result.error, HasSubstr("QVCARDSCAN_TOKEN"));
    EXPECT_EQ(mServer.connectionCount(), 0U);
}

TEST_F(ScanToken, TheTokenIsShownNowhere) {
    mServer.respond(ScriptedServer::answer(401, ""));
    answerWith("front.xml");
    for (int i = 0; i < 2; ++i) {
        const auto result = scan({mFront, "--verbose", "-o", (mFolder / "out").string()});
        EXPECT_THAT(result.output + result.error, Not(HasSubstr(kSecret)));
        EXPECT_THAT(result.error, HasSubstr("<INFO> Sending card to")) << "the log was written";
    }
    for (const auto& entry : fs::recursive_directory_iterator(mFolder.path())) {
        if (!entry.is_regular_file()) continue;
        EXPECT_THAT(readFile(entry.path()), Not(HasSubstr(kSecret)));
    }
}

TEST_F(ScanToken, CredentialsInTheAddressAreRefusedAndNotRepeated) {
    auto withPassword = call({mFront});
    withPassword.arguments.back() = "http://user:pass-word@127.0.0.1:" + std::to_string(mServer.port()) + "/";
    const auto result = runProcess(withPassword);
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.error, Not(HasSubstr("pass-word")));
    EXPECT_EQ(mServer.connectionCount(), 0U);
}

}  // namespace
