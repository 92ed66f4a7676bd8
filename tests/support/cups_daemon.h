// A print server of the test's own: cupsd on a private port with its configuration, spool
// and logs in a temporary directory, and queues whose device writes each job to a file
// (a small "capture" backend). Stopped when the object goes.
#pragma once

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/support/read_bytes.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_directory.h"

namespace kelto::testing {

// Runs a private cupsd as a child process for as long as the object lives. The constructor lays
// out a directory tree, writes the backend and both configuration files, forks the daemon and
// polls its port until a connection succeeds. AddQueue then points lpadmin at that port, and
// WaitForFile polls the file the backend writes for a queue. The constructor does not check
// Installed, so a caller without CUPS waits out the whole polling time before it throws. The
// destructor stops and reaps the daemon before dir_ is destroyed, so the directory outlives the
// process that uses it.
class CupsDaemon {
 public:
  static constexpr const char* kCupsd = "/usr/sbin/cupsd";
  static constexpr const char* kLpadmin = "/usr/sbin/lpadmin";

  static bool Installed() { return std::filesystem::exists(kCupsd) && std::filesystem::exists(kLpadmin); }

  // Starts the daemon and waits until it answers. Throws std::runtime_error when it does not.
  CupsDaemon() {
    namespace fs = std::filesystem;
    const fs::path& root = dir_.path();
    // When cupsd runs as root it starts filters and backends under an unprivileged account, which
    // must be able to pass through this directory; out and tmp are opened to everyone below
    // because that account writes there.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    for (const char* sub : {"spool", "cache", "state", "log", "tmp", "bin/backend", "out"}) fs::create_directories(root / sub);
    fs::permissions(root / "out", fs::perms::all);
    fs::permissions(root / "tmp", fs::perms::all);
    // ServerBin points at root/bin, so cupsd looks there for its helpers too. The installed daemon
    // and filter directories are linked in, while backend stays a real directory holding just the
    // capture script.
    fs::create_directory_symlink("/usr/lib/cups/daemon", root / "bin/daemon");
    fs::create_directory_symlink("/usr/lib/cups/filter", root / "bin/filter");
    // CUPS runs a backend without arguments to list its devices, hence the one line and exit 0.
    // For a job the sixth argument, when present, names the data file; otherwise the data comes on
    // standard input. The target is DEVICE_URI without its scheme, so capture:/x/out/q writes
    // /x/out/q, and each job replaces the one before.
    Write(root / "bin/backend/capture",
          "#!/bin/sh\n"
          "# capture:/path - the job's bytes into /path\n"
          "[ $# -eq 0 ] && { echo 'direct capture \"Unknown\" \"File capture\"'; exit 0; }\n"
          "target=${DEVICE_URI#capture:}\n"
          "if [ -n \"$6\" ]; then cat \"$6\" > \"$target\"; else cat > \"$target\"; fi\n");
    fs::permissions(root / "bin/backend/capture", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                      fs::perms::others_read | fs::perms::others_exec);
    port_ = FreePort();
    Write(root / "cupsd.conf", "Listen 127.0.0.1:" + std::to_string(port_) +
                                   "\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                                   "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                   "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n");
    const group* g = getgrgid(getgid());
    Write(root / "cups-files.conf", "ServerRoot " + root.string() + "\nServerBin " + (root / "bin").string() +
                                        "\nRequestRoot " + (root / "spool").string() + "\nCacheDir " +
                                        (root / "cache").string() + "\nStateDir " + (root / "state").string() +
                                        "\nTempDir " + (root / "tmp").string() + "\nErrorLog " +
                                        (root / "log/error_log").string() + "\nAccessLog " +
                                        (root / "log/access_log").string() + "\nPageLog " +
                                        (root / "log/page_log").string() + "\nSystemGroup " +
                                        (g != nullptr ? g->gr_name : "root") + "\n");
    pid_ = fork();
    // The child leaves this branch only through execl or _exit. A plain exit would run the test
    // process's exit handlers and flush its copied output buffers a second time.
    if (pid_ == 0) {
      const std::string conf = (root / "cupsd.conf").string();
      const std::string files = (root / "cups-files.conf").string();
      const std::string out = (root / "log/cupsd.out").string();
      // The daemon goes with the test process, also when that one dies without cleaning up.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (freopen(out.c_str(), "w", stdout) == nullptr || freopen(out.c_str(), "a", stderr) == nullptr) _exit(126);
      // With -f the daemon stays in the foreground and keeps the forked process ID; if it detached
      // itself, pid_ would name a process already gone and Stop could not end the daemon.
      execl(kCupsd, kCupsd, "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid_ < 0) throw std::runtime_error("cannot start cupsd");
    // Up to 100 tries 100 ms apart, so about ten seconds.
    for (int i = 0; i < 100 && !Answers(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!Answers()) {
      // A constructor that throws never has its destructor run, so the child must be stopped here
      // or it would keep running.
      Stop();
      throw std::runtime_error("cupsd did not answer on port " + std::to_string(port_) + ": " +
                               ReadBytes(root / "log/cupsd.out") + ReadBytes(root / "log/error_log"));
    }
  }

  ~CupsDaemon() { Stop(); }
  CupsDaemon(const CupsDaemon&) = delete;
  CupsDaemon& operator=(const CupsDaemon&) = delete;

  // "127.0.0.1:port", for CUPS_SERVER.
  std::string Server() const { return "127.0.0.1:" + std::to_string(port_); }
  const std::filesystem::path& Dir() const { return dir_.path(); }

  // Adds and enables queue `name` whose device writes each job to Dir()/out/`name`.
  // `ppd` empty: a raw queue (bytes passed unchanged); else a queue with that PPD text.
  // Returns the device's file. Throws std::runtime_error when lpadmin refuses.
  std::filesystem::path AddQueue(const std::string& name, const std::string& ppd = {}) {
    const std::filesystem::path file = dir_.path() / "out" / name;
    // The place of -E matters: after -p it enables the queue and lets it accept jobs, while before
    // -p it would ask for an encrypted connection.
    std::vector<std::string> args = {"-h", Server(), "-p", name, "-E", "-v", "capture:" + file.string()};
    if (ppd.empty()) {
      args.insert(args.end(), {"-m", "raw"});
    } else {
      const std::filesystem::path ppd_file = dir_.path() / (name + ".ppd");
      Write(ppd_file, ppd);
      args.insert(args.end(), {"-P", ppd_file.string()});
    }
    const std::filesystem::path log = dir_.path() / "log/lpadmin.out";
    if (RunProcess(kLpadmin, args, log) != 0) throw std::runtime_error("lpadmin failed: " + ReadBytes(log));
    return file;
  }

  // The bytes that reached `file` once it stops growing, waiting up to ten seconds for the
  // first of them; "" when none came.
  static std::string WaitForFile(const std::filesystem::path& file) {
    std::error_code ec;
    for (int i = 0; i < 100; ++i) {
      if (std::filesystem::exists(file, ec)) {
        std::uintmax_t size = std::filesystem::file_size(file, ec);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The shell creates the empty file before cat writes to it, so two equal sizes count only
        // above zero. A file still growing after 200 ms goes round again, and after the last round
        // whatever is there is returned.
        if (std::filesystem::file_size(file, ec) == size && size > 0) return ReadBytes(file);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
    return std::filesystem::exists(file, ec) ? ReadBytes(file) : std::string();
  }

  std::string ErrorLog() const { return ReadBytes(dir_.path() / "log/error_log"); }

 private:
  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }

  static int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free one, which getsockname reads back; the socket is closed
    // before returning so that cupsd can bind the port itself.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      if (fd >= 0) close(fd);
      throw std::runtime_error("no free port for cupsd");
    }
    close(fd);
    return ntohs(addr.sin_port);
  }

  bool Answers() const {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port_));
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
  }

  void Stop() {
    // Covers a daemon never started and one already stopped, so the call can be repeated. It also
    // keeps 0 and -1 away from kill, which would signal a whole process group or every process it
    // may reach.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  TempDirectory dir_;
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace kelto::testing
