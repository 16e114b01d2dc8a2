// The address book on a CardDAV server, as the program uses it.
#include "Host/Command/ScanFixture.h"
#include "Host/People/ScannedCard.h"
#include "Support/FakeCardDAVServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;
using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testsupport::hostCall;
using testsupport::ProcessCall;
using testsupport::ProcessResult;
using testsupport::runProcess;
using testsupport::ScriptedServer;

constexpr const char* kPassword = "s3cret-pass";
/// "ada:s3cret-pass" as Basic wants it.
constexpr const char* kBasic = "Basic YWRhOnMzY3JldC1wYXNz";

class AddressBookOnServer : public testsupport::ScanFixture {
  protected:
    AddressBookOnServer() {
        testsupport::CardDAVHabits habits;
        habits.authorization = kBasic;
        mDAV.setHabits(habits);
        mServer.respond(ScriptedServer::answer(200, testsupport::recognitionOfAda()));
        mLogin = mFolder.write("login", std::string("ada\n") + kPassword + "\n").string();
    }
    ProcessResult scanInto(std::vector<std::string> more) const {
        std::vector<std::string> arguments{mFront, "--carddav", mDAV.url(), "--carddav-login-file", mLogin};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return checked(scan(std::move(arguments)));
    }
    ProcessResult contacts(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), "contacts");
        arguments.insert(arguments.end(), {"--carddav", mDAV.url(), "--carddav-login-file", mLogin});
        return checked(runProcess(hostCall(std::move(arguments))));
    }
    static ProcessResult checked(ProcessResult result) {
        EXPECT_THAT(result.output + result.error,
                    AllOf(Not(HasSubstr(kPassword)), Not(HasSubstr("YWRhOnMzY3JldC1wYXNz"))));
        return result;
    }

    testsupport::FakeCardDAVServer mDAV;
    std::string mLogin;
};

TEST_F(AddressBookOnServer, TheSecondScanUpdatesWhatTheFirstSaved) {
    const auto first = scanInto({"--search", "--save", "--verbose"});
    ASSERT_EQ(first.status, 0) << first.error;
    ASSERT_EQ(mDAV.cards().size(), 1U);
    EXPECT_THAT(mDAV.cards().begin()->second, HasSubstr("FN:Ada Example\r\n"));
    EXPECT_THAT(first.output, HasSubstr("Contact: created in " + mDAV.collection() + " (UID "));
    const auto second = scanInto({"--search", "--save", "--json"});
    ASSERT_EQ(second.status, 0) << second.error;
    const ordered_json object = ordered_json::parse(second.output);
    EXPECT_EQ(object["search"]["outcome"], "found");
    EXPECT_EQ(object["saved"]["outcome"], "updated");
    EXPECT_EQ(mDAV.cards().size(), 1U);
}

TEST_F(AddressBookOnServer, IsListedShownAndSearched) {
    mDAV.putCard("ada.vcf",
                 "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:u-ada\r\nFN:Ada Example\r\nN:Example;Ada;;;\r\n"
                 "EMAIL:ada@example.com\r\nEND:VCARD\r\n");
    EXPECT_EQ(contacts({"list"}).output,
              "Name         Company  Email            Phone  UID\n"
              "Ada Example  -        ada@example.com  -      u-ada\n");
    EXPECT_THAT(contacts({"find", "EXAMPLE"}).output, HasSubstr("u-ada"));
    EXPECT_THAT(contacts({"show", "u-ada"}).output, HasSubstr("Name   Ada Example\n"));
}

TEST_F(AddressBookOnServer, TheLoginAlsoComesFromTheEnvironment) {
    ProcessCall list = hostCall({"contacts", "list", "--json", "--carddav", mDAV.url()});
    list.environment["QVCARDSCAN_CARDDAV_USER"] = "ada";
    list.environment["QVCARDSCAN_CARDDAV_PASSWORD"] = kPassword;
    const auto result = checked(runProcess(list));
    EXPECT_EQ(result.status, 0) << result.error;
    EXPECT_EQ(result.output, "[]\n");
    list.environment["QVCARDSCAN_CARDDAV_USER"] = std::nullopt;
    EXPECT_EQ(checked(runProcess(list)).status, 2);
}

TEST_F(AddressBookOnServer, ThatRefusesTheLoginIsAFailure) {
    mLogin = mFolder.write("login", "ada\nwrong\n").string();
    const auto save = scanInto({"--save"});
    EXPECT_EQ(save.status, 3);
    EXPECT_THAT(save.output, AllOf(HasSubstr("Ada Example"), HasSubstr("Contact: not saved\n")));
    EXPECT_THAT(save.error, HasSubstr("The contact was not saved"));
    const auto list = contacts({"list"});
    EXPECT_EQ(list.status, 1);
    EXPECT_THAT(list.output, IsEmpty());
    EXPECT_THAT(list.error, HasSubstr("could be read"));
    EXPECT_TRUE(mDAV.cards().empty());
}

TEST_F(AddressBookOnServer, CredentialsInTheAddressAreRefusedAndNotRepeated) {
    const std::string port = std::to_string(mDAV.port());
    for (const std::string& address :
         {"http://ada:s3cret-pass@127.0.0.1:" + port + "/", std::string("ada:s3cret-pass@127.0.0.1")}) {
        const auto result = checked(runProcess(hostCall({"contacts", "list", "--carddav", address})));
        EXPECT_EQ(result.status, 2);
        EXPECT_THAT(result.error, HasSubstr("--carddav-login-file"));
    }
    EXPECT_TRUE(mDAV.requests().empty());
}

}  // namespace
