#include "QVPlatform/HTTPClient.h"
#include "Support/HTTPRequests.h"
#include "Support/ScriptedServer.h"
#include "Support/UntrustedTLSServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

using namespace testsupport;

namespace {

// libcurl's codes; they are the interface to who looks at the error.
constexpr long kCouldNotResolveHost = 6;
constexpr long kCouldNotConnect = 7;
constexpr long kPartialFile = 18;
constexpr long kTimedOut = 28;
constexpr long kGotNothing = 52;
constexpr long kReceiveError = 56;
constexpr long kUntrustedCertificate = 60;

class HTTPTransferTest : public testing::Test {
  protected:
    qv::HTTPResponse post() {
        auto request = requestTo(mServer.url(), "POST");
        request.body = dataOf("body");
        request.stallSeconds = 1;
        return send(request);
    }

    /// A transport error of the code, with a readable text and without a body.
    static void expectFailure(const qv::HTTPResponse& response, long code) {
        ASSERT_TRUE(response.error.has_value());
        EXPECT_EQ(response.error->domain, qv::kURLErrorDomain);
        EXPECT_EQ(response.error->code, code) << errorTextOf(response);
        EXPECT_NE(errorTextOf(response), "");
        EXPECT_EQ(response.body, std::nullopt);
    }

    ScriptedServer mServer;
};

TEST_F(HTTPTransferTest, FailsWhereNobodyListens) {
    int port = 0;
    {
        const ScriptedServer gone;
        port = gone.port();
    }
    const auto response = send(requestTo("http://127.0.0.1:" + std::to_string(port) + "/", "POST"));
    expectFailure(response, kCouldNotConnect);
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.headers.empty());
}

TEST_F(HTTPTransferTest, FailsWhereNoHostIsFound) {
    // A label of 64 letters is no name at all, so that nobody outside is asked for it.
    expectFailure(send(requestTo("http://" + std::string(64, 'a') + ".invalid/")), kCouldNotResolveHost);
}

TEST_F(HTTPTransferTest, FailsWhenTheConnectionIsResetBeforeTheAnswer) {
    mServer.handle([](ScriptedConnection& connection, const ScriptedRequest&) { connection.reset(); });
    expectFailure(post(), kReceiveError);
}

TEST_F(HTTPTransferTest, FailsWhenTheConnectionEndsBeforeTheAnswer) {
    mServer.handle([](ScriptedConnection& connection, const ScriptedRequest&) { connection.close(); });
    expectFailure(post(), kGotNothing);
}

TEST_F(HTTPTransferTest, FailsWhenTheConnectionIsResetInMidBody) {
    mServer.handle([](ScriptedConnection& connection, const ScriptedRequest&) {
        connection.write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf of it");
        connection.reset();
    });
    const auto response = post();
    ASSERT_TRUE(response.error.has_value());
    EXPECT_TRUE(response.error->code == kReceiveError || response.error->code == kPartialFile) << response.error->code;
    EXPECT_EQ(response.body, std::nullopt);
}

TEST_F(HTTPTransferTest, FailsWhenTheBodyIsShort) {
    mServer.respondAndClose("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nfour");
    expectFailure(post(), kPartialFile);
}

TEST_F(HTTPTransferTest, FailsWhenTheChunksAreCut) {
    mServer.respondAndClose("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n");
    const auto response = post();
    EXPECT_NE(errorCodeOf(response), 0);
    EXPECT_EQ(response.body, std::nullopt);
}

TEST_F(HTTPTransferTest, FailsOnWhatIsNotHTTP) {
    for (const char* bytes : {"<recoIndex/>", "\r\n\r\n", "SSH-2.0-x\r\n", "HTTP/9.9 200 OK\r\n\r\nx"}) {
        ScriptedServer server;
        server.respondAndClose(bytes);
        const auto response = send(requestTo(server.url()));
        EXPECT_NE(errorCodeOf(response), 0) << bytes;
        EXPECT_EQ(response.body, std::nullopt) << bytes;
    }
}

TEST_F(HTTPTransferTest, EndsWhenTheServerSaysNothing) {
    mServer.handle([](ScriptedConnection& connection, const ScriptedRequest&) { connection.waitUntilClosed(); });
    const auto begin = std::chrono::steady_clock::now();
    const auto response = post();
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    expectFailure(response, kTimedOut);
    EXPECT_EQ(errorTextOf(response), "No progress for 1 seconds");
}

TEST_F(HTTPTransferTest, EndsWhenTheServerStopsInMidBody) {
    mServer.handle([](ScriptedConnection& connection, const ScriptedRequest&) {
        connection.write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf of it");
        connection.waitUntilClosed();
    });
    const auto response = post();
    expectFailure(response, kTimedOut);
    EXPECT_EQ(response.status, 200);
}

TEST_F(HTTPTransferTest, EndsAtTheLimitOfTheWholeCall) {
    mServer.handle([](ScriptedConnection& connection, const ScriptedRequest&) { connection.waitUntilClosed(); });
    auto request = requestTo(mServer.url());
    request.totalSeconds = 1;
    expectFailure(send(request), kTimedOut);
}

TEST_F(HTTPTransferTest, EndsAtItsDeadline) {
    mServer.handle([](ScriptedConnection& connection, const ScriptedRequest&) { connection.waitUntilClosed(); });
    auto request = requestTo(mServer.url());
    request.totalSeconds = 3600;
    request.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    expectFailure(send(request), kTimedOut);
    request.totalSeconds = 0;
    expectFailure(send(request), kTimedOut);
}

TEST_F(HTTPTransferTest, EndsAtTheLimitThatComesFirst) {
    mServer.handle([](ScriptedConnection& connection, const ScriptedRequest&) { connection.waitUntilClosed(); });
    auto request = requestTo(mServer.url());
    request.totalSeconds = 1;
    request.deadline = std::chrono::steady_clock::now() + std::chrono::hours(1);
    expectFailure(send(request), kTimedOut);
}

TEST_F(HTTPTransferTest, WaitsForASlowServerThatIsWithinItsLimits) {
    const auto gate = std::make_shared<Gate>();
    mServer.respondAfter(gate, ScriptedServer::answer(200, "late"));
    auto request = requestTo(mServer.url());
    request.stallSeconds = 0;
    request.totalSeconds = 0;
    std::thread opener([&] {
        mServer.waitForRequests(1);
        gate->open();
    });
    EXPECT_EQ(bodyOf(send(request)), "late");
    opener.join();
}

struct SizeRow {
    const char* name;
    const char* head;
};

class AnswerSize : public testing::TestWithParam<SizeRow> {};

TEST_P(AnswerSize, MayReachTheLimitAndNotPassIt) {
    constexpr std::size_t kLimit = 100'000;
    for (const std::size_t size : {kLimit, kLimit + 1}) {
        ScriptedServer server;
        const std::string head = GetParam().head;
        const bool chunked = head.find("chunked") != std::string::npos;
        std::string bytes = "HTTP/1.1 200 OK\r\n" + head;
        if (head == "Content-Length: ") bytes += std::to_string(size) + "\r\n";
        bytes += "\r\n";
        // 186a0 and 186a1 are the two sizes in the chunk's hexadecimal digits.
        if (chunked) bytes += size == kLimit ? "186a0\r\n" : "186a1\r\n";
        bytes += std::string(size, 'x');
        if (chunked) bytes += "\r\n0\r\n\r\n";
        server.respondAndClose(bytes);
        auto request = requestTo(server.url());
        request.maximumBodySize = kLimit;
        const auto response = send(request);
        if (size == kLimit) {
            EXPECT_EQ(errorCodeOf(response), 0) << errorTextOf(response);
            EXPECT_EQ(bodyOf(response).size(), kLimit);
        } else {
            EXPECT_EQ(errorCodeOf(response), codeOf(qv::HTTPErrorCode::AnswerTooLarge)) << errorTextOf(response);
            EXPECT_EQ(response.body, std::nullopt);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, AnswerSize,
                         testing::Values(SizeRow{"Announced", "Content-Length: "},
                                         SizeRow{"Chunked", "Transfer-Encoding: chunked\r\n"},
                                         SizeRow{"ToTheEnd", "Connection: close\r\n"}),
                         [](const auto& row) { return row.param.name; });

TEST_F(HTTPTransferTest, RefusesAnAnnouncedSizeBeforeItArrives) {
    mServer.handle([](ScriptedConnection& connection, const ScriptedRequest&) {
        connection.write("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999\r\n\r\n");
        connection.waitUntilClosed();
    });
    expectFailure(post(), codeOf(qv::HTTPErrorCode::AnswerTooLarge));
}

TEST_F(HTTPTransferTest, EndsABodyThatNeverEnds) {
    mServer.handle([](ScriptedConnection& connection, const ScriptedRequest&) {
        connection.write("HTTP/1.1 200 OK\r\n\r\n");
        while (connection.isOpen())
            connection.write(std::string(65536, 'x'));
    });
    expectFailure(post(), codeOf(qv::HTTPErrorCode::AnswerTooLarge));
}

TEST_F(HTTPTransferTest, TakesNoByteWhenNoneIsAllowed) {
    mServer.respond(ScriptedServer::answer(200, "x"));
    mServer.respond(ScriptedServer::answer(200, ""));
    auto request = requestTo(mServer.url());
    request.maximumBodySize = 0;
    EXPECT_EQ(errorCodeOf(send(request)), codeOf(qv::HTTPErrorCode::AnswerTooLarge));
    EXPECT_EQ(errorCodeOf(send(request)), 0);
}

TEST_F(HTTPTransferTest, GoesOnAfterAFailure) {
    mServer.respondAndClose("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nfour");
    mServer.respond(ScriptedServer::answer(200, "whole"));
    EXPECT_EQ(errorCodeOf(post()), kPartialFile);
    EXPECT_EQ(bodyOf(post()), "whole");
}

TEST_F(HTTPTransferTest, NeverTellsAPasswordOrAHeader) {
    int port = 0;
    {
        const ScriptedServer gone;
        port = gone.port();
    }
    auto request = requestTo("http://user:sesame@127.0.0.1:" + std::to_string(port) + "/?key=sesame");
    request.headers = {{"auth", "sesame"}};
    const auto response = send(request);
    expectFailure(response, kCouldNotConnect);
    EXPECT_EQ(errorTextOf(response).find("sesame"), std::string::npos) << errorTextOf(response);
}

TEST_F(HTTPTransferTest, TellsNothingToAServerWhoseCertificateNobodySigned) {
    const UntrustedTLSServer server;
    auto request = requestTo(server.url(), "POST");
    request.headers = {{"auth", "secret"}};
    request.body = dataOf("body");
    expectFailure(send(request), kUntrustedCertificate);
    EXPECT_EQ(server.connectionCount(), 1);
    EXPECT_EQ(server.received(), "");
}

TEST_F(HTTPTransferTest, RefusesToSpeakTLSWithWhatDoesNot) {
    mServer.respondAndClose(ScriptedServer::answer(200, "plain"));
    std::string url = mServer.url();
    url.replace(0, 4, "https");
    auto request = requestTo(url);
    request.stallSeconds = 1;
    const auto response = send(request);
    EXPECT_NE(errorCodeOf(response), 0);
    EXPECT_EQ(response.body, std::nullopt);
}

}  // namespace
