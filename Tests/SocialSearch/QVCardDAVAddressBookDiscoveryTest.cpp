#include "QVSocialSearch/QVCardDAVAddressBook.h"
#include "SocialSearch/CardDAVFixture.h"
#include "Support/UntrustedTLSServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testsupport::FakeCardDAVServer;
using testsupport::ScriptedRequest;
using testsupport::ScriptedServer;
using namespace davtest;

class QVCardDAVAddressBookDiscoveryTest : public CardDAVTest {
  protected:
    QVString collectionFrom(const std::string& path) {
        QVCardDAVAddressBook book(mServer.url(path), {.user = kUser, .password = kPassword, .token = std::nullopt});
        mError.reset();
        return book.collectionAddress(&mError);
    }
    /// Answers PROPFIND at a path with these responses.
    void answerAt(const std::string& path, const std::string& responses) {
        mServer.setInterceptor([=](const ScriptedRequest& request) -> std::optional<std::string> {
            if (request.target != path) return std::nullopt;
            return FakeCardDAVServer::multistatus(responses);
        });
    }
    static std::string book(const std::string& href, const std::string& more = "") {
        return "<d:response><d:href>" + href +
               "</d:href><d:propstat><d:status>HTTP/1.1 200 OK</d:status><d:prop><d:resourcetype><d:collection/>"
               "<c:addressbook/></d:resourcetype>" +
               more + "</d:prop></d:propstat></d:response>";
    }
    static std::string privileges(const std::string& name) {
        return "<d:current-user-privilege-set><d:privilege><d:read/></d:privilege><d:privilege><d:" + name +
               "/></d:privilege></d:current-user-privilege-set>";
    }

    std::optional<qv::Error> mError;
};

TEST_F(QVCardDAVAddressBookDiscoveryTest, EveryStationLeadsToTheBook) {
    for (const std::string path :
         {"", "/", "/.well-known/carddav", "/dav/", "/dav/users/ada/", "/dav/books/ada/", "/dav/books/ada/contacts/"}) {
        EXPECT_EQ(collectionFrom(path), mServer.collection()) << path << ": " << descriptionOf(mError);
    }
}

TEST_F(QVCardDAVAddressBookDiscoveryTest, AsksOnlyOnce) {
    QVCardDAVAddressBook book(mServer.url(), {.user = kUser, .password = kPassword, .token = std::nullopt});
    EXPECT_EQ(book.collectionAddress(nullptr), mServer.collection());
    const std::size_t before = mServer.requests().size();
    EXPECT_EQ(book.collectionAddress(nullptr), mServer.collection());
    EXPECT_EQ(mServer.requests().size(), before);
}

TEST_F(QVCardDAVAddressBookDiscoveryTest, RedirectsWithinTheServerAreFollowed) {
    mServer.setInterceptor([&](const ScriptedRequest& request) -> std::optional<std::string> {
        if (request.target != "/old") return std::nullopt;
        return ScriptedServer::answer(308, "", "Location: " + mServer.url("/dav/books/ada/contacts/") + "\r\n");
    });
    EXPECT_EQ(collectionFrom("/old"), mServer.collection()) << descriptionOf(mError);
}

TEST_F(QVCardDAVAddressBookDiscoveryTest, TheFirstBookByNameCountsAndWritableOnesBefore) {
    const auto writable = privileges("write-content");
    answerAt("/dav/books/ada/", book("/dav/books/ada/c/", writable) + book("/dav/books/ada/a/", privileges("read")) +
                                    book("/dav/books/ada/b/", writable));
    EXPECT_EQ(collectionFrom("/"), mServer.url("/dav/books/ada/b/"));
    answerAt("/dav/books/ada/", book("/dav/books/ada/c/") + book("/dav/books/ada/b") + book("/dav/books/ada/z/"));
    EXPECT_EQ(collectionFrom("/"), mServer.url("/dav/books/ada/b/"));
    answerAt("/dav/books/ada/", book("/dav/books/ada/only/", privileges("read")));
    EXPECT_EQ(collectionFrom("/"), mServer.url("/dav/books/ada/only/"));
}

TEST_F(QVCardDAVAddressBookDiscoveryTest, AUserWithoutBooksIsTold) {
    answerAt("/dav/books/ada/", "<d:response><d:href>/dav/books/ada/</d:href></d:response>");
    EXPECT_EQ(collectionFrom("/"), std::nullopt);
    ASSERT_TRUE(mError);
    EXPECT_EQ(mError->code, QVAddressBookErrorUnreadable);
    EXPECT_THAT(descriptionOf(mError), HasSubstr("the server knows of no address book there"));
}

TEST_F(QVCardDAVAddressBookDiscoveryTest, APathThatLeadsNowhereDoesNotLeadToAnotherBook) {
    EXPECT_EQ(collectionFrom("/dav/books/bea/contacts/"), std::nullopt);
    EXPECT_THAT(descriptionOf(mError),
                AllOf(HasSubstr("/dav/books/bea/contacts/"), HasSubstr("there is nothing at this address")));
    EXPECT_THAT(mServer.requests(), testing::SizeIs(1));
}

TEST_F(QVCardDAVAddressBookDiscoveryTest, AWebPageBesideTheServerLeadsThere) {
    mServer.setInterceptor([&](const ScriptedRequest& request) -> std::optional<std::string> {
        if (request.target != "/apps/contacts") return std::nullopt;
        return ScriptedServer::answer(405, "");
    });
    EXPECT_EQ(collectionFrom("/apps/contacts"), mServer.collection()) << descriptionOf(mError);
}

TEST_F(QVCardDAVAddressBookDiscoveryTest, OtherPrefixesAreTheSame) {
    mServer.setInterceptor([&](const ScriptedRequest& request) -> std::optional<std::string> {
        if (request.target != "/dav/books/ada/contacts/") return std::nullopt;
        return ScriptedServer::answer(
            207,
            "<multistatus xmlns='DAV:'><response><href>x</href><propstat><prop><resourcetype>"
            "<A:addressbook xmlns:A='urn:ietf:params:xml:ns:carddav'/></resourcetype></prop></propstat></response>"
            "</multistatus>");
    });
    EXPECT_EQ(collectionFrom("/dav/books/ada/contacts/"), mServer.collection()) << descriptionOf(mError);
}

TEST_F(QVCardDAVAddressBookDiscoveryTest, PropertiesThatAreNotThereSayNothing) {
    mServer.setInterceptor([&](const ScriptedRequest& request) -> std::optional<std::string> {
        if (request.target != "/dav/") return std::nullopt;
        return FakeCardDAVServer::multistatus(
            "<d:response><d:href>/dav/</d:href><d:propstat><d:prop><d:resourcetype><c:addressbook/></d:resourcetype>"
            "<d:current-user-principal><d:href>/wrong/</d:href></d:current-user-principal></d:prop>"
            "<d:status>HTTP/1.1 404 Not Found</d:status></d:propstat></d:response>");
    });
    EXPECT_EQ(collectionFrom("/dav/"), std::nullopt);
    EXPECT_THAT(descriptionOf(mError), HasSubstr("no address book"));
}

struct AddressRow {
    const char* name;
    const char* address;
    const char* text;
};

class BadAddress : public testing::TestWithParam<AddressRow> {};

TEST_P(BadAddress, IsRefusedBeforeAnythingIsSent) {
    QVCardDAVAddressBook book(GetParam().address, {.user = kUser, .password = kPassword, .token = std::nullopt});
    std::optional<qv::Error> error;
    EXPECT_EQ(book.collectionAddress(&error), std::nullopt);
    EXPECT_THAT(descriptionOf(error), AllOf(HasSubstr(GetParam().text), Not(HasSubstr("hidden"))));
    EXPECT_THAT(book.profiles(&error), IsEmpty());
    EXPECT_TRUE(book.saveProfile(vcardtest::profileWithEmail("Ada", "ada@example.com")).error);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadAddress,
    testing::Values(AddressRow{"Empty", "", "no https address"}, AddressRow{"Blank", "  ", "no https address"},
                    AddressRow{"NoHost", "https:///cards", "no https address"},
                    AddressRow{"OtherScheme", "ftp://example.com/", "no https address"},
                    AddressRow{"File", "file:///etc/passwd", "no https address"},
                    AddressRow{"Space", "https://exa mple.com/", "no https address"},
                    AddressRow{"Password", "https://ada:hidden@example.com/", "holds a user name"},
                    AddressRow{"Query", "https://example.com/?token=hidden", "has a query"},
                    AddressRow{"Fragment", "https://example.com/#hidden", "has a query"},
                    AddressRow{"ClearText", "http://cards.invalid/dav/", "clear text"},
                    AddressRow{"ClearTextLookalike", "http://127.0.0.1.cards.invalid/", "clear text"},
                    AddressRow{"ClearTextLookalikeName", "http://localhost.cards.invalid/", "clear text"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(QVCardDAVAddressBookDiscoveryTest, AHostAloneMeansHTTPS) {
    const testsupport::UntrustedTLSServer server;
    const std::string prefix = "https://";
    QVCardDAVAddressBook book(server.url().substr(prefix.size()), {.user = kUser, .password = kPassword, .token = {}});
    EXPECT_EQ(book.collectionAddress(&mError), std::nullopt);
    EXPECT_THAT(descriptionOf(mError), HasSubstr(server.url()));
    EXPECT_EQ(server.connectionCount(), 1);
    EXPECT_EQ(server.received(), "");
}

TEST_F(QVCardDAVAddressBookDiscoveryTest, ClearTextIsForThoseWhoAllowIt) {
    QVCardDAVAddressBook book("http://cards.invalid/", {.user = kUser, .password = kPassword, .token = std::nullopt});
    book.setAllowsClearText(true);
    EXPECT_EQ(book.collectionAddress(&mError), std::nullopt);
    EXPECT_THAT(descriptionOf(mError), Not(HasSubstr("clear text")));
}

TEST_F(QVCardDAVAddressBookDiscoveryTest, NamesOfTheOwnMachineMayGoWithoutTLS) {
    QVCardDAVAddressBook book("http://localhost:" + std::to_string(mServer.port()) + "/dav/books/ada/contacts/",
                              {.user = kUser, .password = kPassword, .token = std::nullopt});
    EXPECT_EQ(book.collectionAddress(&mError),
              "http://localhost:" + std::to_string(mServer.port()) + "/dav/books/ada/contacts/")
        << descriptionOf(mError);
}

}  // namespace
