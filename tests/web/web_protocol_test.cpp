// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web server's rules without a server: the request head it reads, who may read and drive the
// board, the commands a page sends and the settings file with its token.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "../temp_folder.h"
#include "web/web_access.h"
#include "web/web_command.h"
#include "web/web_request.h"
#include "web/web_settings.h"

namespace tenlio {
namespace {

// These tests call the protocol functions directly with literal input and compare what comes back,
// mostly from tables whose rows pair an input with its expected result. A request head is parsed
// from bytes, a listen address and a command from text, and the access rules get heads built by
// hand, so a fault in the parser cannot hide one in the rules. Only the settings test touches the
// disk, in a scratch folder, and its steps build on one another. Where a parser refuses its input,
// the table expects an empty result or a status, and the checks on the parsed value are skipped.
TEST(RequestHead, ReadsTheRequestLineAndFieldsAndRefusesWhatIsNotAHead) {
    const struct {
        std::string Bytes;
        HeadStatus Status;
    } cases[] = {
        {"GET /board?scale=2 HTTP/1.1\r\nHost: 127.0.0.1:8058\r\n\r\n", HeadStatus::Complete},
        {"GET /board HTTP/1.1\r\nHost: 127.0.0.1:8058\r\n", HeadStatus::Incomplete},
        {"GET /board HTTP/1.1\r\nHost: x\r\n" + std::string(kMaxRequestHead, 'a'), HeadStatus::TooLarge},
        {"GET /board HTTP/1.1\r\nX: " + std::string(kMaxRequestHead, 'a') + "\r\n\r\n", HeadStatus::TooLarge},
        {[] {
             std::string many = "GET / HTTP/1.1\r\n";
             // The bound is inclusive, so the head has one field more than kMaxHeaderFields and is
             // refused for their number, not for a bad line.
             for (size_t i = 0; i <= kMaxHeaderFields; ++i)
                 many += "X" + std::to_string(i) + ": 1\r\n";
             return many + "\r\n";
         }(),
         HeadStatus::TooLarge},
        {"GET http://evil.example/ HTTP/1.1\r\n\r\n", HeadStatus::Malformed},  // only a path
        {"GET /a b HTTP/1.1\r\n\r\n", HeadStatus::Malformed},
        {"GET / HTTP/2\r\n\r\n", HeadStatus::Malformed},
        {"GET / HTTP/1.1\r\nNo colon\r\n\r\n", HeadStatus::Malformed},
        {"GET / HTTP/1.1\r\n Folded: x\r\n\r\n", HeadStatus::Malformed},
        {std::string("GET / HTTP/1.1\r\nX: a\0b\r\n\r\n", 27), HeadStatus::Malformed},
        {"G\x01T / HTTP/1.1\r\n\r\n", HeadStatus::Malformed},
    };
    for (const auto& c : cases) {
        RequestHead head;
        EXPECT_EQ(ParseRequestHead(c.Bytes, head), c.Status) << c.Bytes.substr(0, 60);
    }
    // The second half checks what a complete head holds, and that bytes following it are left
    // alone.
    RequestHead head;
    size_t length = 0;
    const std::string bytes = "GET /board?part=line&token=a%2Bb HTTP/1.1\r\nHOST:  127.0.0.1:8058 \r\n\r\nrest";
    ASSERT_EQ(ParseRequestHead(bytes, head, &length), HeadStatus::Complete);
    // The length ends after the blank line: the 4 bytes of "rest" are not part of the head.
    EXPECT_EQ(length, bytes.size() - 4);
    EXPECT_EQ(head.Path, "/board");
    // The name is found whatever its case, and the spaces around the value are gone.
    EXPECT_EQ(head.Field("host"), "127.0.0.1:8058");
    EXPECT_EQ(QueryValue(head.Query, "part"), "line");
    // %2B is decoded to a plus sign.
    EXPECT_EQ(QueryValue(head.Query, "token"), "a+b");
    // A key has to match whole: "art" is the tail of "part" and must not find its value.
    EXPECT_EQ(QueryValue(head.Query, "art"), "");
}

TEST(ListenAddress, TakesAPortWithOrWithoutAnAddress) {
    const struct {
        const char* Text;
        const char* Host;  // null: refused
        uint16_t Port;
    } cases[] = {
        {"8058", "127.0.0.1", 8058},
        {"0.0.0.0:80", "0.0.0.0", 80},
        {"[::1]:8058", "::1", 8058},
        {"localhost:9000", "127.0.0.1", 9000},
        {"192.168.1.20:8058", "192.168.1.20", 8058},
        {"0", nullptr, 0},
        {"65536", nullptr, 0},
        {"host.example:80", nullptr, 0},
        {"1.2.3:80", nullptr, 0},
        {"::1:80", nullptr, 0},
        {"", nullptr, 0},
        {"8058x", nullptr, 0},
        {"300.1.1.1:80", nullptr, 0},
    };
    for (const auto& c : cases) {
        const auto address = ParseListenAddress(c.Text);
        // This stops the test on a mismatch, so past the next line both the address and c.Host are
        // there to compare.
        ASSERT_EQ(address.has_value(), c.Host != nullptr) << c.Text;
        if (!address) continue;
        EXPECT_EQ(address->Host, c.Host) << c.Text;
        EXPECT_EQ(address->Port, c.Port) << c.Text;
    }
}

// The fields are a list of pairs and not a map, so that one name can come twice, as the case with
// two Hosts needs.
RequestHead Head(std::vector<std::pair<std::string, std::string>> fields, std::string query = {}) {
    RequestHead head;
    head.Method = "GET";
    head.Path = "/ws";
    head.Query = std::move(query);
    head.Fields = std::move(fields);
    return head;
}

// Each request is put to two checkers that differ only in their second argument. With true, a page
// of the machine's own may read without a token and gives 0; with false the same read gives 401.
// Driving needs the token on both. A foreign Host or Origin gives 403 on both, even when the right
// token comes with it.
TEST(WebAccess, OnlyThisMachinesOwnPagesReadAndOnlyTheTokenDrives) {
    const std::string token(64, 'f');
    const WebAccess loopback(8058, true, token, {"busdesk"});
    const WebAccess network(8058, false, token, {"busdesk"});
    const std::string withToken = "token=" + token;
    // The wrong token has the right length and the cut one is a true prefix of 63 characters, so
    // neither a check of the length alone nor a comparison that stops at the shorter text would
    // pass.
    const struct {
        const char* What;
        RequestHead Head;
        bool Control;
        int Loopback;  // 0 allowed, else the refusal's status
        int Network;
    } cases[] = {
        {"a page of its own", Head({{"host", "127.0.0.1:8058"}, {"origin", "http://127.0.0.1:8058"}}), false, 0, 401},
        {"with the token", Head({{"host", "127.0.0.1:8058"}}, withToken), true, 0, 0},
        {"the machine's name", Head({{"host", "BusDesk.local:8058"}}, withToken), true, 0, 0},
        {"a bearer", Head({{"host", "[::1]:8058"}, {"authorization", "Bearer " + token}}), true, 0, 0},
        {"driving without the token", Head({{"host", "localhost:8058"}}), true, 401, 401},
        {"a wrong token", Head({{"host", "localhost:8058"}}, "token=" + std::string(64, 'e')), true, 401, 401},
        {"a token's start", Head({{"host", "localhost:8058"}}, "token=" + token.substr(0, 63)), true, 401, 401},
        {"a name pointed at it", Head({{"host", "evil.example:8058"}}, withToken), false, 403, 403},
        {"another port", Head({{"host", "127.0.0.1:8059"}}, withToken), false, 403, 403},
        {"no port on 8058", Head({{"host", "127.0.0.1"}}, withToken), false, 403, 403},
        {"no Host", Head({}, withToken), false, 403, 403},
        {"two Hosts", Head({{"host", "127.0.0.1:8058"}, {"host", "127.0.0.1:8058"}}, withToken), false, 403, 403},
        {"another site's page", Head({{"host", "127.0.0.1:8058"}, {"origin", "http://evil.example"}}, withToken), true,
         403, 403},
        {"an opaque origin", Head({{"host", "127.0.0.1:8058"}, {"origin", "null"}}, withToken), false, 403, 403},
        {"another site's request", Head({{"host", "127.0.0.1:8058"}, {"sec-fetch-site", "cross-site"}}), false, 403,
         403},
        {"a browser's own navigation", Head({{"host", "127.0.0.1:8058"}, {"sec-fetch-site", "none"}}), false, 0, 401},
    };
    for (const auto& c : cases) {
        const auto a = loopback.Check(c.Head, c.Control);
        const auto b = network.Check(c.Head, c.Control);
        // An empty result means allowed and is written as 0 here; a refusal adds its reason to the
        // failure message.
        EXPECT_EQ(a ? a->Status : 0, c.Loopback) << c.What << (a ? ": " + a->Reason : "");
        EXPECT_EQ(b ? b->Status : 0, c.Network) << c.What << (b ? ": " + b->Reason : "");
    }
}

TEST(WebAccess, TokensAreLongRandomAndComparedWhole) {
    const std::string a = MakeToken(), b = MakeToken();
    EXPECT_EQ(a.size(), 64u);
    EXPECT_NE(a, b);
    // Finding no character outside the set means that the token is lower-case hex throughout.
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_TRUE(SameToken(a, a));
    EXPECT_FALSE(SameToken(a, b));
    // A token that merely begins with the right one is refused, and so is an empty one below.
    EXPECT_FALSE(SameToken(a, a + "0"));
    EXPECT_FALSE(SameToken("", a));
}

// Names of commands are matched with their case, and values by their JSON type: a route is text,
// so 12 without quotes is refused, and a state is a whole number, so neither 1.5 nor "2" will do.
// An id may be a number or text, but not an object.
TEST(WebCommand, ReadsTheRemoteControlsCommands) {
    using Kind = WebCommand::Kind;
    const struct {
        const char* Message;
        std::optional<Kind> What;  // none: refused
    } cases[] = {
        {R"({"do":"next","id":1})", Kind::Next},
        {R"({"do":"back"})", Kind::Back},
        {R"({"do":"reset","route":"12","section":"3"})", Kind::Reset},
        {R"({"do":"reset"})", Kind::Reset},
        {R"({"do":"clear","on":true})", Kind::DisplayClear},
        {R"({"do":"late-night","on":false})", Kind::LateNight},
        {R"({"do":"backlight","state":2})", Kind::Backlight},
        {R"({"do":"tape-next"})", Kind::TapeNext},
        {R"({"do":"tape-back"})", Kind::TapeBack},
        {R"({"do":"tape-stop"})", Kind::TapeStop},
        {R"({"do":"scroll","speed":200,"wait":1000})", Kind::Scroll},
        {R"({"do":"state","id":"s"})", Kind::State},
        {R"({"do":"Next"})", std::nullopt},
        {R"({"do":"reset","route":12})", std::nullopt},
        {R"({"do":"reset","route":"12345678901234567"})", std::nullopt},
        {R"({"do":"clear","on":1})", std::nullopt},
        {R"({"do":"clear"})", std::nullopt},
        {R"({"do":"backlight","state":1.5})", std::nullopt},
        {R"({"do":"backlight","state":"2"})", std::nullopt},
        {R"({"do":"scroll","speed":1e300,"wait":0})", std::nullopt},
        {R"({"do":"next","id":{"a":1}})", std::nullopt},
        {R"(["next"])", std::nullopt},
        {R"({"do":"next")", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const ParsedCommand parsed = ParseWebCommand(c.Message);
        // Stops at the first mismatch, because the lines below dereference both sides.
        ASSERT_EQ(parsed.Command.has_value(), c.What.has_value()) << c.Message << ": " << parsed.Problem;
        if (parsed.Command) {
            EXPECT_EQ(parsed.Command->What, *c.What) << c.Message;
        } else {
            // A refused message has to say why, as the text is all the sender has to go by.
            EXPECT_FALSE(parsed.Problem.empty()) << c.Message;
        }
    }
    const ParsedCommand reset = ParseWebCommand(R"({"do":"reset","route":"00012","section":"3","id":7})");
    // The route stays text, so its leading zeros survive.
    EXPECT_EQ(reset.Command->Route, "00012");
    EXPECT_EQ(reset.Command->Section, "3");
    EXPECT_EQ(reset.Id.toInt(), 7);
    EXPECT_TRUE(ParseWebCommand(R"({"do":"clear","on":true})").Command->On);
    const ParsedCommand scroll = ParseWebCommand(R"({"do":"scroll","speed":-3,"wait":5000})");
    EXPECT_EQ(scroll.Command->Number, -3);  // the remote control refuses it
    EXPECT_EQ(scroll.Command->Wait, 5000);
    // The whole text is compared, so the order of the keys counts too: they come sorted by name.
    EXPECT_EQ(ReplyMessage(7, "org.tenlio.Q58.Error.Locked", "no route"),
              R"({"error":"org.tenlio.Q58.Error.Locked","id":7,"message":"no route","ok":false,"type":"reply"})");
}

// The steps share one file: the first read makes it, the second must find the same token, and then
// the file is overwritten by hand and read twice more.
TEST(WebSettings, TheTokenIsMadeOnceAndKeptForTheOwnerOnly) {
    TempFolder folder;
    const std::filesystem::path file = WebSettingsFile(folder / "Q58.in4");
    EXPECT_EQ(file.filename(), "Q58.web");
    const WebSettingsRead first = ReadWebSettings(file);
    ASSERT_EQ(first.Problem, "");
    EXPECT_EQ(first.Settings.Listen, "");
    EXPECT_EQ(first.Settings.Token.size(), 64u);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode; 0600 leaves reading and writing to the owner
    // and nothing to group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadWebSettings(file).Settings.Token, first.Settings.Token);

    // A listen address set by hand is read; a token too short to trust is replaced.
    std::ofstream(file) << "# mine\nlisten = 0.0.0.0:8058\ntoken=short\nother=1\n";
    // The temporary stream was closed at the end of its statement, so this read sees the whole
    // text.
    const WebSettingsRead edited = ReadWebSettings(file);
    EXPECT_EQ(edited.Settings.Listen, "0.0.0.0:8058");
    EXPECT_EQ(edited.Settings.Token.size(), 64u);
    // Replacing the token must not lose the address that was set by hand, so the file is read once
    // more.
    EXPECT_EQ(ReadWebSettings(file).Settings.Listen, "0.0.0.0:8058");

    // A folder not there yet is made; one that cannot be gives a problem, not a token that is
    // lost at the next start.
    const std::filesystem::path deeper = std::filesystem::path(folder / "config") / "tenlio" / "Q58.web";
    EXPECT_EQ(ReadWebSettings(deeper).Problem, "");
    EXPECT_TRUE(std::filesystem::exists(deeper));
    // A plain file stands where the next path needs a folder, so the folder cannot be made.
    folder.Write("file", "");
    const WebSettingsRead unwritable = ReadWebSettings(std::filesystem::path(folder / "file") / "Q58.web");
    EXPECT_NE(unwritable.Problem, "");
    // Here a folder has the very name of the settings file, so the path exists but cannot be read
    // as one.
    std::filesystem::create_directory(folder / "big.web");
    EXPECT_NE(ReadWebSettings(folder / "big.web").Problem, "");
}

}  // namespace
}  // namespace tenlio
