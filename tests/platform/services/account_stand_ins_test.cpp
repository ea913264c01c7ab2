#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>

#include "platform/base/file_io.h"
#include "platform/services/crash_report.h"
#include "platform/services/identity_provider.h"
#include "platform/services/mail_outbox.h"

namespace Services {
namespace {

// Declare it before the objects that use the folder: locals are destroyed in reverse order, so the
// folder then goes last. The random suffix keeps runs at the same time out of each other's files.
struct TempFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fracas-stand-ins-" + std::to_string(std::random_device{}()));
    ~TempFolder() {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

TEST(MailOutbox, KeepsEachMessageAsAFileAndListsThemOldestFirst) {
    TempFolder folder;
    MailOutbox outbox(folder.path / "outbox");
    EXPECT_TRUE(outbox.List().empty());  // no folder yet
    // Sent in the opposite order to their times, 200 before 100, so List has to sort by SentAt to
    // pass.
    outbox.Send({"b@example.com", "second", "code 222222\n", 200});
    outbox.Send({"a@example.com\r\nBcc: evil@example.com", "first", "code 111111\n", 100});
    auto mails = outbox.List();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].SentAt, 100);
    // A line break in a header cannot add a header of its own.
    EXPECT_EQ(mails[0].To, "a@example.com  Bcc: evil@example.com");
    EXPECT_EQ(mails[0].Body, "code 111111\n");
    EXPECT_EQ(mails[1].To, "b@example.com");
    EXPECT_EQ(mails[1].Subject, "second");
}

mode_t Permissions(const std::filesystem::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    // The mask drops the file type bits and keeps the permission bits. If stat fails, info is
    // still all zero and the result is 0, with the failure already recorded above.
    return info.st_mode & 0777;
}

TEST(MailOutbox, MessagesAreOwnerOnlyAndNeverOverwriteOnesLeftBeforeARestart) {
    TempFolder folder;
    MailOutbox outbox(folder.path / "outbox");
    std::filesystem::path first = outbox.Send({"a@example.com", "code", "code 111111\n", 300});
    EXPECT_EQ(Permissions(first), 0600) << "a message holds a log-in code";

    // A restarted server numbers its messages from the start again: the names it would take next are held
    // by messages of the run before.
    unsigned long long number = std::stoull(first.stem().string().substr(13));
    std::vector<std::filesystem::path> left;
    // Takes the next three numbers under the same time, 300, because the time is part of the name.
    // If the first message was number 1, then 2, 3 and 4 are occupied and Send has to find another
    // name.
    for (unsigned long long next = number + 1; next <= number + 3; ++next) {
        char name[64];
        std::snprintf(name, sizeof name, "000000000300-%06llu.eml", next);
        left.push_back(folder.path / "outbox" / name);
        ASSERT_TRUE(Base::WriteFileAtomic(left.back(), "To: old@example.com\nSubject: old\nDate: 300\n\nold\n"));
    }
    std::filesystem::path sent = outbox.Send({"b@example.com", "code", "code 222222\n", 300});
    EXPECT_EQ(std::find(left.begin(), left.end(), sent), left.end()) << sent;
    for (const auto& file : left)
        EXPECT_EQ(*Base::ReadFile(file), "To: old@example.com\nSubject: old\nDate: 300\n\nold\n");
    auto mails = outbox.List();
    // One message sent first, three planted and one sent after them; a lost or overwritten file
    // would change the count.
    ASSERT_EQ(mails.size(), 5u);
    EXPECT_EQ(std::count_if(mails.begin(), mails.end(), [](const MailMessage& m) { return m.To == "b@example.com"; }),
              1);
}

TEST(IdentityProvider, ChecksWhatItIssuedForItsKindUntilItExpires) {
    TempFolder folder;
    auto key = folder.path / "identity.key";
    auto provider = IdentityProvider::LoadOrCreate(key);
    EXPECT_EQ(std::filesystem::status(key).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::string token = provider.Issue(IdentityKind::Social, "fb-1", "one@example.com", "One", 1000);
    // The expiry is exclusive: a token issued until 1000 still passes at 999 and fails at 1000
    // itself.
    auto claims = provider.Verify(IdentityKind::Social, token, 999);
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->Subject, "fb-1");
    EXPECT_EQ(claims->Email, "one@example.com");
    EXPECT_FALSE(claims->Nonce.empty());
    EXPECT_NE(provider.Issue(IdentityKind::Social, "fb-1", "", "", 1000), token);  // a fresh nonce each time

    EXPECT_FALSE(provider.Verify(IdentityKind::Social, token, 1000)) << "expired";
    EXPECT_FALSE(provider.Verify(IdentityKind::GameService, token, 999)) << "another kind";
    std::string forged = token;
    // Choosing between two letters guarantees that the character really changes, whatever the
    // token held there.
    forged[6] = forged[6] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(provider.Verify(IdentityKind::Social, forged, 999)) << "changed claims";
    EXPECT_FALSE(provider.Verify(IdentityKind::Social, "sid1.e30.AAAA", 999));
    EXPECT_FALSE(provider.Verify(IdentityKind::Social, "", 999));

    // The same key after a restart checks it; another key does not.
    EXPECT_TRUE(IdentityProvider::LoadOrCreate(key).Verify(IdentityKind::Social, token, 999));
    // No key exists at this path, so LoadOrCreate makes a new one, and a token from the first key
    // must fail against it.
    EXPECT_FALSE(IdentityProvider::LoadOrCreate(folder.path / "other.key").Verify(IdentityKind::Social, token, 999));
    EXPECT_THROW(provider.Issue(IdentityKind::Social, "", "", "", 1000), std::invalid_argument);
}

TEST(IdentityProvider, RefusesADamagedKeyRatherThanMakingAnother) {
    TempFolder folder;
    auto key = folder.path / "identity.key";
    ASSERT_TRUE(Base::WriteFileAtomic(key, "short"));
    EXPECT_THROW(IdentityProvider::LoadOrCreate(key), std::runtime_error);
    // The damaged file has to stay as it was. A silently made replacement would turn away each
    // token issued under the old key.
    EXPECT_EQ(*Base::ReadFile(key), "short");
}

TEST(CrashReport, AppendsOneLineAReport) {
    TempFolder folder;
    auto file = folder.path / "crash_report.txt";
    WriteCrashReport(file, "fracas-server", "uncaught std::runtime_error: disk\nfull");
    WriteCrashReport(file, "fracas", "second");
    auto text = *Base::ReadFile(file);
    // The line break inside the message has become a space, which is what keeps a report to one
    // line. Finding both reports shows that the second write appended.
    EXPECT_NE(text.find(" fracas-server uncaught std::runtime_error: disk full\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" fracas second\n"), std::string::npos);
    EXPECT_EQ(Permissions(file), 0600) << "a report may hold what the program held";
}

TEST(CrashReportDeathTest, AnUncaughtExceptionLeavesItsReport) {
    TempFolder folder;
    auto file = folder.path / "crash_report.txt";
    // The statement runs in a child process, so the installed handler and the crash do not touch
    // this one, and the report file is the only thing passed back. The empty pattern accepts any
    // error output.
    EXPECT_DEATH(
        {
            InstallCrashReport(file, "fracas-test");
            // Out of a thread's function an exception goes to std::terminate, as out of main.
            std::thread([] { throw std::runtime_error("the disk is gone"); }).join();
        },
        "");
    auto text = Base::ReadFile(file);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("fracas-test uncaught"), std::string::npos);
    EXPECT_NE(text->find("the disk is gone"), std::string::npos);
}

}  // namespace
}  // namespace Services
