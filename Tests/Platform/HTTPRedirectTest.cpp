#include "QVPlatform/HTTPClient.h"
#include "Support/HTTPRequests.h"
#include "Support/ScriptedServer.h"
#include "Support/UntrustedTLSServer.h"

#include <gtest/gtest.h>

#include <string>

using namespace testsupport;

namespace {

std::string redirect(int status, const std::string& location) {
    return ScriptedServer::answer(status, "moved", "Location: " + location + "\r\n");
}

qv::HTTPRequest following(const std::string& address, const std::string& method = "GET") {
    auto request = requestTo(address, method);
    request.followsRedirects = true;
    request.stallSeconds = 5;
    return request;
}

TEST(HTTPRedirect, IsNotFollowedUnlessAsked) {
    ScriptedServer other;
    ScriptedServer server;
    server.respond(redirect(302, other.url()));
    auto request = requestTo(server.url(), "POST");
    request.headers = {{"auth", "secret"}};
    const auto response = send(request);
    EXPECT_EQ(errorCodeOf(response), 0);
    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(bodyOf(response), "moved");
    EXPECT_EQ(other.connectionCount(), 0U);
}

struct LocationRow {
    const char* name;
    const char* location;
    const char* target;
};

class Location : public testing::TestWithParam<LocationRow> {};

TEST_P(Location, IsResolvedAgainstTheAddress) {
    ScriptedServer server;
    server.respond(redirect(302, GetParam().location));
    server.respond(ScriptedServer::answer(200, "there"));
    EXPECT_EQ(bodyOf(send(following(server.url("/a/b?c#d")))), "there");
    EXPECT_EQ(server.requests().at(1).target, GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Rows, Location,
                         testing::Values(LocationRow{"AbsolutePath", "/x", "/x"},
                                         LocationRow{"RelativePath", "x", "/a/x"}, LocationRow{"Query", "?x", "/a/b?x"},
                                         LocationRow{"Space", "/with space", "/with%20space"},
                                         LocationRow{"NonASCII", "/ü", "/%c3%bc"}),
                         [](const auto& row) { return row.param.name; });

struct MethodRow {
    const char* name;
    int status;
    const char* method;
    const char* expected;
};

class RedirectedMethod : public testing::TestWithParam<MethodRow> {};

TEST_P(RedirectedMethod, IsTheOneThatBrowsersUse) {
    ScriptedServer server;
    server.respond(redirect(GetParam().status, "/next"));
    server.respond(ScriptedServer::answer(200, "there"));
    auto request = following(server.url(), GetParam().method);
    const bool hasBody = request.method == "POST" || request.method == "PUT";
    request.headers = {{"Content-Type", "image/jpeg"}, {"content-language", "en"}, {"X-Own", "1"}};
    if (hasBody) request.body = dataOf("bytes");
    EXPECT_EQ(send(request).status, 200);
    ASSERT_EQ(server.requests().size(), 2U);
    const auto second = server.requests()[1];
    EXPECT_EQ(second.method, GetParam().expected);
    const bool repeats = second.method == GetParam().method;
    EXPECT_EQ(second.body, repeats && hasBody ? "bytes" : "");
    EXPECT_EQ(second.header("Content-Type").has_value(), repeats);
    EXPECT_EQ(second.header("content-language").has_value(), repeats);
    EXPECT_EQ(second.header("X-Own"), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RedirectedMethod,
    testing::Values(MethodRow{"Post301", 301, "POST", "GET"}, MethodRow{"Post302", 302, "POST", "GET"},
                    MethodRow{"Post303", 303, "POST", "GET"}, MethodRow{"Post307", 307, "POST", "POST"},
                    MethodRow{"Post308", 308, "POST", "POST"}, MethodRow{"Put302", 302, "PUT", "PUT"},
                    MethodRow{"Put303", 303, "PUT", "GET"}, MethodRow{"Head303", 303, "HEAD", "HEAD"},
                    MethodRow{"Get301", 301, "GET", "GET"}, MethodRow{"Get308", 308, "GET", "GET"}),
    [](const auto& row) { return row.param.name; });

TEST(HTTPRedirect, IsOnlyWhatHasAPlaceToGo) {
    ScriptedServer server;
    server.respond(ScriptedServer::answer(302, "no place"));
    server.respond(redirect(300, "/choices"));
    server.respond(redirect(304, "/same"));
    server.respond(redirect(200, "/created"));
    EXPECT_EQ(bodyOf(send(following(server.url()))), "no place");
    EXPECT_EQ(send(following(server.url())).status, 300);
    EXPECT_EQ(send(following(server.url())).status, 304);
    EXPECT_EQ(send(following(server.url())).status, 200);
    EXPECT_EQ(server.requests().size(), 4U);
}

qv::HTTPRequest withCredentials(const std::string& address) {
    auto request = following(address);
    request.headers = {{"auth", "1"}, {"Authorization", "2"}, {"COOKIE", "3"}, {"X-Own", "4"}};
    return request;
}

TEST(HTTPRedirect, KeepsCredentialsWithinTheOrigin) {
    ScriptedServer server;
    server.respond(redirect(302, server.url("/next")));
    server.respond(ScriptedServer::answer(200, "there"));
    EXPECT_EQ(bodyOf(send(withCredentials(server.url()))), "there");
    const auto second = server.requests().at(1);
    EXPECT_EQ(second.header("auth"), "1");
    EXPECT_EQ(second.header("Authorization"), "2");
    EXPECT_EQ(second.header("Cookie"), "3");
    EXPECT_EQ(server.connectionCount(), 1U);
}

TEST(HTTPRedirect, DropsCredentialsForAnotherOrigin) {
    ScriptedServer other;
    ScriptedServer server;
    other.respond(redirect(302, server.url("/back")));
    server.respond(redirect(302, other.url()));
    server.respond(ScriptedServer::answer(200, "back again"));
    EXPECT_EQ(bodyOf(send(withCredentials(server.url()))), "back again");
    for (const auto& request : {other.requests().at(0), server.requests().at(1)}) {
        EXPECT_EQ(request.header("auth"), std::nullopt);
        EXPECT_EQ(request.header("Authorization"), std::nullopt);
        EXPECT_EQ(request.header("Cookie"), std::nullopt);
        EXPECT_EQ(request.header("X-Own"), "4") << "and nothing else is dropped";
    }
}

TEST(HTTPRedirect, DropsThePasswordOfTheAddressForAnotherOrigin) {
    ScriptedServer other;
    ScriptedServer server;
    server.respond(redirect(302, other.url()));
    other.respond(ScriptedServer::answer(200, "there"));
    EXPECT_EQ(bodyOf(send(following("http://user:pass@127.0.0.1:" + std::to_string(server.port()) + "/"))), "there");
    EXPECT_TRUE(server.requests().at(0).header("Authorization").has_value());
    EXPECT_EQ(other.requests().at(0).header("Authorization"), std::nullopt);
}

TEST(HTTPRedirect, TakesAnotherNameOfTheHostForAnotherOrigin) {
    ScriptedServer server;
    server.respond(redirect(302, "http://localhost:" + std::to_string(server.port()) + "/"));
    server.respond(ScriptedServer::answer(200, "there"));
    EXPECT_EQ(bodyOf(send(withCredentials(server.url()))), "there");
    EXPECT_EQ(server.requests().at(1).header("auth"), std::nullopt);
}

TEST(HTTPRedirect, IsFollowedFiveTimes) {
    ScriptedServer server;
    for (int i = 1; i <= 5; ++i)
        server.respond(redirect(302, "/" + std::to_string(i)));
    server.respond(ScriptedServer::answer(200, "there"));
    EXPECT_EQ(bodyOf(send(following(server.url()))), "there");
    EXPECT_EQ(server.requests().size(), 6U);
}

TEST(HTTPRedirect, EndsInALoop) {
    ScriptedServer server;
    server.respond(redirect(307, "/"));
    const auto response = send(following(server.url(), "POST"));
    EXPECT_EQ(errorCodeOf(response), codeOf(qv::HTTPErrorCode::TooManyRedirects));
    EXPECT_EQ(errorTextOf(response), "The server redirects too often");
    EXPECT_EQ(response.body, std::nullopt);
    EXPECT_EQ(server.requests().size(), 6U);
}

class ForbiddenLocation : public testing::TestWithParam<const char*> {};

TEST_P(ForbiddenLocation, IsRefused) {
    ScriptedServer server;
    server.respond(redirect(302, GetParam()));
    const auto response = send(following(server.url()));
    EXPECT_EQ(errorCodeOf(response), codeOf(qv::HTTPErrorCode::TooManyRedirects));
    EXPECT_EQ(errorTextOf(response), "The server redirects to an address that is not allowed");
    EXPECT_EQ(response.body, std::nullopt);
    EXPECT_EQ(server.requests().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Rows, ForbiddenLocation,
                         testing::Values("file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/x",
                                         "dict://127.0.0.1/", "javascript:alert(1)", "http://", "http://[::1",
                                         "http://127.0.0.1:99999/"));

TEST(HTTPRedirect, CountsTheWholeWayAgainstTheLimitOfTheCall) {
    ScriptedServer server;
    server.respond(redirect(302, "/next"));
    server.handle([](ScriptedConnection& connection, const ScriptedRequest&) { connection.waitUntilClosed(); });
    auto request = following(server.url());
    request.totalSeconds = 1;
    EXPECT_EQ(errorCodeOf(send(request)), 28);
    EXPECT_EQ(server.requests().size(), 2U);
}

TEST(HTTPRedirect, MayLeadToTLSAndIsCheckedThere) {
    const UntrustedTLSServer secure;
    ScriptedServer server;
    server.respond(redirect(308, secure.url()));
    EXPECT_EQ(errorCodeOf(send(following(server.url(), "POST"))), 60);
    EXPECT_EQ(secure.connectionCount(), 1);
    EXPECT_EQ(secure.received(), "");
}

TEST(HTTPRedirect, LeadsToPublicAddressesOnlyWhenAsked) {
    ScriptedServer inner;
    inner.respond(ScriptedServer::answer(200, "secret"));
    ScriptedServer server;
    server.respond(redirect(302, inner.url()));
    auto request = following(server.url());
    request.redirectsOnlyToPublicAddresses = true;
    EXPECT_NE(errorCodeOf(send(request)), 0);
    EXPECT_EQ(server.requests().size(), 1U) << "the request's own address is the caller's choice";
    EXPECT_EQ(inner.connectionCount(), 0U);
}

TEST(HTTPRedirect, DoesNotLeadBackToItsOwnPrivateAddress) {
    ScriptedServer server;
    server.respond(redirect(302, "/again"));
    auto request = following(server.url());
    request.redirectsOnlyToPublicAddresses = true;
    EXPECT_NE(errorCodeOf(send(request)), 0);
    EXPECT_EQ(server.requests().size(), 1U);
}

struct AddressRow {
    const char* name;
    const char* address;
};

class UnsupportedAddress : public testing::TestWithParam<AddressRow> {};

TEST_P(UnsupportedAddress, IsRefused) {
    const auto response = send(requestTo(GetParam().address));
    EXPECT_EQ(errorCodeOf(response), codeOf(qv::HTTPErrorCode::UnsupportedURL));
    EXPECT_EQ(errorTextOf(response), "The address is not a complete http or https address");
    EXPECT_EQ(response.body, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnsupportedAddress,
    testing::Values(AddressRow{"RelativePath", "server/path"}, AddressRow{"AbsolutePath", "/path"},
                    AddressRow{"NetworkPath", "//127.0.0.1/"}, AddressRow{"File", "file:///etc/hostname"},
                    AddressRow{"FTP", "ftp://127.0.0.1/"}, AddressRow{"Mail", "mailto:a@example.com"},
                    AddressRow{"HostWithoutScheme", "localhost:8080"}, AddressRow{"NoHost", "http:///path"},
                    AddressRow{"NoAuthority", "http:path"}, AddressRow{"OneSlash", "http:/127.0.0.1/"}),
    [](const auto& row) { return row.param.name; });

}  // namespace
