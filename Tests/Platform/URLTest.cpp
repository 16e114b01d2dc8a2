#include "QVPlatform/URL.h"

#include <gtest/gtest.h>

#include <string>

using qv::URL;

namespace {

struct GoodRow {
    const char* name;
    const char* text;
    const char* scheme;
    const char* host;
};

class GoodURL : public testing::TestWithParam<GoodRow> {};

TEST_P(GoodURL, IsKeptAsItWasGiven) {
    const auto url = URL::URLWithString(GetParam().text);
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->absoluteString(), GetParam().text);
    EXPECT_EQ(url->scheme(), GetParam().scheme);
    EXPECT_EQ(url->host(), GetParam().host);
}

// Among them the examples of RFC 3986, 1.1.2.
INSTANTIATE_TEST_SUITE_P(
    Rows, GoodURL,
    testing::Values(GoodRow{"Plain", "http://example.com/", "http", "example.com"},
                    GoodRow{"NoPath", "https://example.com", "https", "example.com"},
                    GoodRow{"Port", "http://localhost:8080/path", "http", "localhost"},
                    GoodRow{"EmptyPort", "http://localhost:/path", "http", "localhost"},
                    GoodRow{"User", "http://user:pass@example.com/", "http", "example.com"},
                    GoodRow{"UpperCaseScheme", "HTTP://Example.COM/", "http", "Example.COM"},
                    GoodRow{"Query", "http://example.com?a=b&c=d/?", "http", "example.com"},
                    GoodRow{"Fragment", "http://example.com/a#b/?c", "http", "example.com"},
                    GoodRow{"Escapes", "http://ex%41mple.com/%7E%c3%bc?%20#%0a", "http", "ex%41mple.com"},
                    GoodRow{"SubDelimiters", "http://a/!$&'()*+,;=:@-._~", "http", "a"},
                    GoodRow{"IPv4", "http://127.0.0.1:1/", "http", "127.0.0.1"},
                    GoodRow{"IPv6", "ldap://[2001:db8::7]/c=GB?objectClass?one", "ldap", "2001:db8::7"},
                    GoodRow{"IPv6Port", "http://[::1]:8080/", "http", "::1"},
                    GoodRow{"IPv6WithIPv4", "http://[::ffff:192.0.2.1]/", "http", "::ffff:192.0.2.1"},
                    GoodRow{"FutureAddress", "http://[v1f.a:b]/", "http", "v1f.a:b"},
                    GoodRow{"Mail", "mailto:John.Doe@example.com", "mailto", ""},
                    GoodRow{"Telephone", "tel:+1-816-555-1212", "tel", ""},
                    GoodRow{"Name", "urn:oasis:names:docbook:dtd:xml:4.1.2", "urn", ""},
                    GoodRow{"SchemeSigns", "a+b-c.1:x", "a+b-c.1", ""},
                    GoodRow{"File", "file:///etc/hosts", "file", ""}, GoodRow{"SchemeOnly", "http:", "http", ""},
                    GoodRow{"RelativePath", "a/b", "", ""}, GoodRow{"AbsolutePath", "/a/b:c", "", ""},
                    GoodRow{"ColonInLaterSegment", "a/b:c", "", ""}, GoodRow{"ColonInQuery", "?a:b", "", ""},
                    GoodRow{"NetworkPath", "//example.com/a", "", "example.com"}, GoodRow{"FragmentOnly", "#", "", ""},
                    GoodRow{"Word", "server", "", ""}),
    [](const auto& row) { return row.param.name; });

struct BadRow {
    const char* name;
    std::string text;
};

class BadURL : public testing::TestWithParam<BadRow> {};

TEST_P(BadURL, IsRefused) {
    EXPECT_EQ(URL::URLWithString(GetParam().text), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadURL,
    testing::Values(
        BadRow{"Empty", ""}, BadRow{"Space", "http://example.com/a b"}, BadRow{"SpaceInHost", "http://exam ple.com/"},
        BadRow{"LeadingSpace", " http://example.com/"}, BadRow{"TrailingNewline", "http://example.com/\n"},
        BadRow{"HeaderBreak", "http://a/\r\nauth: b"}, BadRow{"Nul", std::string("http://a/\0b", 11)},
        BadRow{"Delete", "http://a/\x7f"}, BadRow{"NonASCII", "http://example.com/ü"},
        BadRow{"NonASCIIHost", "http://exämple.com/"}, BadRow{"BadEscape", "http://a/%zz"},
        BadRow{"CutEscape", "http://a/%4"}, BadRow{"EscapeAtEnd", "http://a/%"}, BadRow{"OpenBracket", "http://[::1/"},
        BadRow{"CloseBracket", "http://::1]/"}, BadRow{"BracketInPath", "http://a/[b]"},
        BadRow{"BracketInQuery", "http://a/?b[]=c"}, BadRow{"EmptyLiteral", "http://[]/"},
        BadRow{"TextInLiteral", "http://[example]/"}, BadRow{"LiteralThenText", "http://[::1]a/"},
        BadRow{"ZoneInLiteral", "http://[fe80::1%25eth0]/"}, BadRow{"LongLiteral", "http://[1:2:3:4:5:6:7:8:9]/"},
        BadRow{"FutureWithoutVersion", "http://[v.a]/"}, BadRow{"FutureWithoutAddress", "http://[v1.]/"},
        BadRow{"PortIsAWord", "http://example.com:http/"}, BadRow{"NegativePort", "http://example.com:-1/"},
        BadRow{"TwoPorts", "http://example.com:1:2/"}, BadRow{"TwoUsers", "http://a@b@c/"},
        BadRow{"TwoFragments", "http://a/#b#c"}, BadRow{"DigitScheme", "1http://a/"},
        BadRow{"NoSchemeBeforeColon", "://a/"}, BadRow{"SignInScheme", "ht_tp://a/"}, BadRow{"Quote", "http://a/\""},
        BadRow{"AngleBrackets", "<http://a/>"}, BadRow{"Backslash", "http://a\\b/"}, BadRow{"Caret", "http://a/^"},
        BadRow{"Braces", "http://a/{b}"}, BadRow{"Pipe", "http://a/|"}, BadRow{"Backquote", "http://a/`"}),
    [](const auto& row) { return row.param.name; });

TEST(URL, ComparesTheTextItself) {
    EXPECT_EQ(URL::URLWithString("http://a/"), URL::URLWithString("http://a/"));
    EXPECT_NE(URL::URLWithString("http://a/"), URL::URLWithString("HTTP://a/"));
}

TEST(URL, TakesMegabytesInStride) {
    const std::string text = "http://a/" + std::string(4'000'000, 'x') + std::string(1'000'000, '/');
    EXPECT_TRUE(URL::URLWithString(text).has_value());
    EXPECT_FALSE(URL::URLWithString(text + " ").has_value());
}

}  // namespace
