#include "QVPlatform/MD5.h"
#include "Support/HostProgram.h"
#include "Support/ReadFile.h"
#include "Support/ScriptedServer.h"
#include "Support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testsupport::hostCall;
using testsupport::hostData;
using testsupport::ProcessCall;
using testsupport::ProcessResult;
using testsupport::readFile;
using testsupport::runProcess;
using testsupport::ScriptedServer;
using testsupport::TemporaryFolder;

constexpr const char* kSecret = "s3cret-t0ken-for-tests";

/// `scan` against a server in the test, with the token in the environment.
class ScanCommand : public testing::Test {
  protected:
    void answerWith(const std::string& name) { mServer.respond(ScriptedServer::answer(200, readFile(hostData(name)))); }

    ProcessCall call(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), "scan");
        arguments.insert(arguments.end(), {"--server", mServer.url("/recognise")});
        ProcessCall call = hostCall(std::move(arguments));
        call.environment["QVCARDSCAN_TOKEN"] = kSecret;
        return call;
    }
    ProcessResult scan(std::vector<std::string> arguments) const { return runProcess(call(std::move(arguments))); }

    static std::string md5Of(const std::string& bytes) { return qv::lowerHexMD5(qv::Data(bytes.begin(), bytes.end())); }

    ScriptedServer mServer;
    TemporaryFolder mFolder;
    std::string mFront = hostData("front.jpg");
    std::string mBack = hostData("back.png");
};

TEST_F(ScanCommand, ShowsTheFieldsThatWereRead) {
    answerWith("front.xml");
    const auto result = scan({mFront});
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.error, IsEmpty());
    EXPECT_THAT(result.output, HasSubstr("Field    Text"));
    EXPECT_THAT(result.output, HasSubstr("Name     Ada Example                  91\n"));
}

TEST_F(ScanCommand, ShowsProgressOnATerminalAndTakesItAway) {
    answerWith("front.xml");
    auto onTerminal = call({mFront});
    onTerminal.errorIsTerminal = true;
    const auto result = runProcess(onTerminal);
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.error, HasSubstr("Reading the card with the recognition server at " + mServer.url()));
    EXPECT_THAT(result.error, testing::EndsWith("\r\x1b[K"));
}

TEST_F(ScanCommand, SendsPictureTokenAndLanguage) {
    answerWith("front.xml");
    ASSERT_EQ(scan({mFront, "--language", "de"}).status, 0);
    const auto requests = mServer.requests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/recognise");
    EXPECT_EQ(requests[0].header("auth"), kSecret);
    EXPECT_EQ(requests[0].header("content-language"), "de");
    EXPECT_EQ(requests[0].header("content-type"), "image/jpeg");
    EXPECT_TRUE(requests[0].body.starts_with("\xFF\xD8"));
}

TEST_F(ScanCommand, JSONIsOneObjectWithExactlyThePublishedKeys) {
    answerWith("front.xml");
    const auto result = scan({mFront, "--json"});
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.error, IsEmpty());
    const ordered_json object = ordered_json::parse(result.output);
    std::vector<std::string> keys;
    for (const auto& item : object.items())
        keys.push_back(item.key());
    EXPECT_THAT(keys, ElementsAre("noteUUID", "errors", "rotation", "card", "contact"));
    EXPECT_THAT(object["noteUUID"].get<std::string>(),
                testing::MatchesRegex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}"));
    EXPECT_EQ(object["errors"], ordered_json::array());
    EXPECT_EQ(object["rotation"], 0);
    EXPECT_EQ(object["card"]["fullName"], "Ada Example");
    EXPECT_EQ(object["contact"]["fullName"], "Ada Example");
}

TEST_F(ScanCommand, EachScanHasItsOwnNote) {
    answerWith("front.xml");
    const auto first = ordered_json::parse(scan({mFront, "--json"}).output);
    const auto second = ordered_json::parse(scan({mFront, "--json"}).output);
    EXPECT_NE(first["noteUUID"], second["noteUUID"]);
}

TEST_F(ScanCommand, ContactHasThePropertyNamesInOrder) {
    answerWith("front.xml");
    const ordered_json contact = ordered_json::parse(scan({mFront, "--json"}).output)["contact"];
    const ordered_json expected = {
        {"fullName", "Ada Example"},
        {"emailFields", ordered_json::array({{{"label", "Email"}, {"text", "ada@example.com"}}})},
        {"phoneFields", ordered_json::array({{{"label", "Phone"}, {"text", "+1 555 0100"}}})},
        {"avatar", nullptr},
        {"resources", ordered_json::array({md5Of(readFile(mFront))})},
        {"resourceHashes", ordered_json::array({md5Of(readFile(mFront))})},
        {"twitterHandles", nullptr},
        {"weiboHandles", nullptr},
        {"jobTitle", "Engineer"},
        {"company", nullptr},
        {"URL", nullptr},
        {"address", "1 Main Street, 東京"},
        {"linkedInProfileURL", nullptr},
        {"facebookProfileURL", nullptr},
        {"orderedEmailFields", nullptr},
        {"orderedPhoneFields", nullptr},
        {"orderedTwitterHandles", nullptr},
        {"orderedWeiboHandles", nullptr},
        {"profileImageQVURLString", nullptr},
        {"cardImageQVURLStrings", nullptr},
    };
    EXPECT_EQ(contact.dump(1), expected.dump(1));
}

TEST_F(ScanCommand, SkippingTheNoteLeavesTheCard) {
    answerWith("front.xml");
    const auto result = scan({mFront, "--skip-note", "--json", "-o", (mFolder / "out").string()});
    EXPECT_EQ(result.status, 0);
    const ordered_json object = ordered_json::parse(result.output);
    EXPECT_TRUE(object["contact"].is_null());
    EXPECT_EQ(object["card"]["fullName"], "Ada Example");
    EXPECT_FALSE(fs::exists(mFolder / "out/note.qvml"));
    EXPECT_FALSE(fs::exists(mFolder / "out/note.html"));
    EXPECT_EQ(readFile(mFolder / "out/contact.json"), "null\n");
    EXPECT_EQ(ordered_json::parse(readFile(mFolder / "out/card.json")), object["card"]);
}

TEST_F(ScanCommand, WritesEveryFile) {
    answerWith("front-poor.xml");
    answerWith("back-turned.xml");
    const fs::path out = mFolder / "deep/er/out";
    const auto result = scan({mFront, mBack, "-o", out.string(), "--json"});
    ASSERT_EQ(result.status, 0) << result.error;
    const ordered_json object = ordered_json::parse(result.output);
    EXPECT_EQ(ordered_json::parse(readFile(out / "card.json")), object["card"]);
    EXPECT_EQ(ordered_json::parse(readFile(out / "contact.json")), object["contact"]);
    EXPECT_EQ(readFile(out / "result-front.xml"), readFile(hostData("front-poor.xml")));
    EXPECT_EQ(readFile(out / "result-back.xml"), readFile(hostData("back-turned.xml")));
    EXPECT_THAT(readFile(out / "note.qvml"), HasSubstr("Bo Sample"));
    EXPECT_THAT(readFile(out / "note.html"), HasSubstr("<title>Bo Sample</title>"));
    for (const auto& entry : fs::recursive_directory_iterator(out))
        EXPECT_THAT(entry.path().filename().string(), Not(testing::StartsWith("."))) << "a temporary file was left";
}

TEST_F(ScanCommand, EachHashInTheNoteFindsItsBytes) {
    answerWith("front-poor.xml");
    answerWith("back-turned.xml");
    const fs::path out = mFolder / "out";
    ASSERT_EQ(scan({mFront, mBack, "-o", out.string()}).status, 0);
    const std::string note = readFile(out / "note.qvml");
    std::size_t count = 0;
    for (std::size_t at = note.find("hash=\""); at != std::string::npos; at = note.find("hash=\"", at + 1), ++count) {
        const std::string hash = note.substr(at + 6, 32);
        fs::path found;
        for (const auto& entry : fs::directory_iterator(out / "resources")) {
            if (entry.path().stem() == hash) found = entry.path();
        }
        ASSERT_FALSE(found.empty()) << hash;
        EXPECT_EQ(md5Of(readFile(found)), hash);
    }
    EXPECT_EQ(count, 3U) << "the placeholder avatar, the back and the front";
    EXPECT_EQ(readFile(out / "resources" / (md5Of(readFile(mFront)) + ".jpg")), readFile(mFront));
    EXPECT_EQ(readFile(out / "resources" / (md5Of(readFile(mBack)) + ".png")), readFile(mBack));
}

TEST_F(ScanCommand, MergesFrontAndBackAsTheNoteWas) {
    answerWith("front-poor.xml");
    answerWith("back-turned.xml");
    const ordered_json object = ordered_json::parse(scan({mFront, mBack, "--json"}).output);
    EXPECT_EQ(object["card"]["fullName"], "Bo Sample");
    EXPECT_EQ(object["card"]["language"], "en") << "the back won";
    EXPECT_EQ(object["card"]["fields"].size(), 3U);
    EXPECT_EQ(object["card"]["fields"][2]["text"], "Example & Co");
    EXPECT_EQ(object["rotation"], 90);
    EXPECT_EQ(object["contact"]["resourceHashes"],
              ordered_json::array({md5Of(readFile(mBack)), md5Of(readFile(mFront))}));
}

TEST_F(ScanCommand, TurnsTheRightPictureInThePage) {
    answerWith("front-poor.xml");
    answerWith("back-turned.xml");
    ASSERT_EQ(scan({mFront, mBack, "-o", (mFolder / "out").string()}).status, 0);
    const std::string page = readFile(mFolder / "out/note.html");
    const std::size_t turned = page.find("rotate(90deg)");
    ASSERT_NE(turned, std::string::npos);
    EXPECT_EQ(page.find("rotate(", turned + 1), std::string::npos) << "only one picture is turned";
    EXPECT_THAT(page.substr(turned, 60), HasSubstr("data:image/png;base64,"));
}

TEST_F(ScanCommand, ThePageIsSafeAndSelfContained) {
    answerWith("hostile.xml");
    ASSERT_EQ(scan({mFront, "-o", (mFolder / "out").string()}).status, 0);
    const std::string page = readFile(mFolder / "out/note.html");
    EXPECT_THAT(page, HasSubstr("http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:; "
                                "style-src 'unsafe-inline'"));
    EXPECT_THAT(page, HasSubstr("&lt;script&gt;"));
    EXPECT_THAT(page, Not(HasSubstr("<script")));
    EXPECT_THAT(page, Not(HasSubstr("<qv-media ")));
    EXPECT_THAT(page, Not(HasSubstr("src=\"http")));
    EXPECT_THAT(page, HasSubstr("src=\"data:image/jpeg;base64,"));
    EXPECT_THAT(page, HasSubstr("src=\"data:image/png;base64,"));
}

TEST_F(ScanCommand, ReplacesWhatAnEarlierScanLeft) {
    answerWith("front-poor.xml");
    answerWith("back-turned.xml");
    answerWith("front.xml");
    const std::string out = (mFolder / "out").string();
    ASSERT_EQ(scan({mFront, mBack, "-o", out}).status, 0);
    ASSERT_EQ(scan({mFront, "-o", out}).status, 0);
    EXPECT_THAT(readFile(mFolder / "out/note.qvml"), HasSubstr("Ada Example"));
    EXPECT_FALSE(fs::exists(mFolder / "out/result-back.xml")) << "it belongs to another card";
}

TEST_F(ScanCommand, HostileTextCannotActOnTheTerminal) {
    answerWith("hostile.xml");
    const auto result = scan({mFront});
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.output, HasSubstr("\\x9b31m red"));
    EXPECT_THAT(result.output, Not(HasSubstr("\xC2\x9B")));
}

TEST_F(ScanCommand, NothingRecognisedIsStatusOne) {
    answerWith("no-card.xml");
    const auto result = scan({mFront, "--json"});
    EXPECT_EQ(result.status, 1);
    const ordered_json object = ordered_json::parse(result.output);
    EXPECT_TRUE(object["card"].is_null());
    EXPECT_EQ(object["errors"], ordered_json::array());
    const auto table = scan({mFront});
    EXPECT_EQ(table.status, 1);
    EXPECT_THAT(table.output, HasSubstr("No fields were recognised"));
}

TEST_F(ScanCommand, AnEmptyAnswerIsErrorThree) {
    mServer.respond(ScriptedServer::answer(401, ""));
    const auto result = scan({mFront, "--json"});
    EXPECT_EQ(result.status, 1);
    const ordered_json expected =
        ordered_json::array({{{"domain", "kQVCardProcessingErrorDomain"}, {"code", 3}, {"underlying", nullptr}}});
    EXPECT_EQ(ordered_json::parse(result.output)["errors"], expected);
    EXPECT_THAT(result.error, HasSubstr(mServer.url("/recognise")));
    EXPECT_THAT(result.error, HasSubstr("token"));
}

TEST_F(ScanCommand, AResetIsErrorTwoWithItsCause) {
    mServer.handle([](auto& connection, const auto&) { connection.reset(); });
    const auto result = scan({mFront, "--json"});
    EXPECT_EQ(result.status, 1);
    const ordered_json errors = ordered_json::parse(result.output)["errors"];
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(errors[0]["code"], 2);
    EXPECT_EQ(errors[0]["underlying"]["domain"], "QVURLErrorDomain");
    EXPECT_NE(errors[0]["underlying"]["code"], 0);
    EXPECT_THAT(errors[0]["underlying"]["description"].get<std::string>(), Not(IsEmpty()));
    EXPECT_THAT(result.error, HasSubstr("failed"));
}

TEST_F(ScanCommand, AFailedFrontStillReadsTheBack) {
    mServer.respond(ScriptedServer::answer(503, ""));
    answerWith("back-turned.xml");
    const auto result = scan({mFront, mBack, "--json"});
    EXPECT_EQ(result.status, 1);
    const ordered_json object = ordered_json::parse(result.output);
    EXPECT_EQ(object["errors"].size(), 1U);
    EXPECT_EQ(object["card"]["fullName"], "Bo Sample");
}

TEST_F(ScanCommand, TheSameFileTwiceIsFine) {
    answerWith("front-poor.xml");
    const fs::path out = mFolder / "out";
    EXPECT_EQ(scan({mFront, mFront, "-o", out.string()}).status, 0);
    EXPECT_TRUE(fs::exists(out / "resources" / (md5Of(readFile(mFront)) + ".jpg")));
}

TEST_F(ScanCommand, ReadsPNGWebPAndTIFF) {
    answerWith("front.xml");
    for (const char* name : {"back.png", "card.webp", "card.tiff"}) {
        const fs::path out = mFolder / name;
        EXPECT_EQ(scan({hostData(name), "-o", out.string()}).status, 0) << name;
        const std::string hash = md5Of(readFile(hostData(name)));
        EXPECT_TRUE(fs::exists(out / "resources" / (hash + fs::path(name).extension().string()))) << name;
        EXPECT_THAT(readFile(out / "note.html"), Not(HasSubstr("data:image/tiff"))) << "no browser shows it";
    }
}

TEST_F(ScanCommand, NothingIsSentThatIsNoPicture) {
    const std::string text = mFolder.write("text.jpg", "not a picture").string();
    const std::string empty = mFolder.write("empty.jpg", "").string();
    for (const std::string& file :
         {text, empty, hostData("header-only.jpg"), (mFolder / "missing.jpg").string(), mFolder.path().string()}) {
        const auto front = scan({file});
        EXPECT_EQ(front.status, 2) << file;
        EXPECT_THAT(front.output, IsEmpty());
        EXPECT_THAT(front.error, HasSubstr(file));
        const auto back = scan({mFront, file});
        EXPECT_EQ(back.status, 2) << file;
        EXPECT_THAT(back.error, HasSubstr(file));
    }
    EXPECT_EQ(mServer.connectionCount(), 0U);
}

TEST_F(ScanCommand, FoundOutBeforeSendingThatTheFolderCannotBe) {
    const auto file = mFolder.write("file", "x");
    const auto result = scan({mFront, "-o", (file / "out").string()});
    EXPECT_EQ(result.status, 3);
    EXPECT_THAT(result.error, HasSubstr((file / "out").string()));
    EXPECT_EQ(mServer.connectionCount(), 0U);
    EXPECT_EQ(scan({mFront, "-o", file.string()}).status, 3);
}

TEST_F(ScanCommand, AFileThatCannotBeReplacedIsStatusThree) {
    answerWith("front.xml");
    fs::create_directories(mFolder / "out/note.qvml/in-the-way");
    const auto result = scan({mFront, "-o", (mFolder / "out").string()});
    EXPECT_EQ(result.status, 3);
    EXPECT_THAT(result.error, HasSubstr((mFolder / "out/note.qvml").string()));
    EXPECT_THAT(result.output, HasSubstr("Ada Example")) << "what was read is shown all the same";
}

TEST_F(ScanCommand, AFullDiskIsStatusThree) {
    answerWith("front.xml");
    auto full = call({mFront, "--json"});
    full.outputFile = "/dev/full";
    EXPECT_EQ(runProcess(full).status, 3);
    auto closed = call({mFront});
    closed.closesOutput = true;
    EXPECT_EQ(runProcess(closed).status, 3);
}

TEST_F(ScanCommand, WorksWithNonASCIINamesInTheCLocale) {
    answerWith("front.xml");
    const auto picture = mFolder.write("Vorderseite \xC3\xBC \xE8\xA1\xA8.jpg", readFile(mFront));
    auto scanCall = call({picture.string(), "-o", (mFolder / "Ergebnis \xC3\xB6").string()});
    scanCall.environment["LC_ALL"] = "C";
    EXPECT_EQ(runProcess(scanCall).status, 0);
    EXPECT_TRUE(fs::exists(mFolder / "Ergebnis \xC3\xB6/note.html"));
}

TEST_F(ScanCommand, TheTokenComesFromItsFile) {
    answerWith("front.xml");
    for (const std::string ending : {"", "\n", "\r\n"}) {
        const auto file = mFolder.write("token", "from-file" + ending);
        EXPECT_EQ(scan({mFront, "--token-file", file.string()}).status, 0);
        EXPECT_EQ(mServer.requests().back().header("auth"), "from-file");
    }
}

TEST_F(ScanCommand, WithoutATokenNothingIsSent) {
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

TEST_F(ScanCommand, TheTokenIsShownNowhere) {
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

TEST_F(ScanCommand, CredentialsInTheAddressAreRefusedAndNotRepeated) {
    auto withPassword = call({mFront});
    withPassword.arguments.back() = "http://user:pass-word@127.0.0.1:" + std::to_string(mServer.port()) + "/";
    const auto result = runProcess(withPassword);
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.error, Not(HasSubstr("pass-word")));
    EXPECT_EQ(mServer.connectionCount(), 0U);
}

TEST_F(ScanCommand, CardTextIsLoggedOnlyWhenAsked) {
    answerWith("front.xml");
    EXPECT_THAT(scan({mFront, "--json"}).error, IsEmpty());
    const auto result = scan({mFront, "--json", "--log"});
    EXPECT_THAT(result.error, HasSubstr("ada@example.com"));
    EXPECT_TRUE(ordered_json::accept(result.output)) << "the log stays out of the result";
}

}  // namespace
