// A local update server for tests: the simulated machine's HTTPS update
// server (sim/updateserver) on a free loopback port, with a CA and a server
// certificate made for the test, a folder of real .tar.xz packages built by
// the test and the offer it answers "/update" with.
#pragma once
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

class UpdatePeer {
public:
    UpdatePeer();
    ~UpdatePeer();
    UpdatePeer(const UpdatePeer&) = delete;
    UpdatePeer& operator=(const UpdatePeer&) = delete;

    // Starts the server; cutBytes > 0 cuts each package's first download.
    bool start(int cutBytes = 0);
    std::string url() const;
    const std::string& caFile() const { return m_ca; }
    const std::string& folder() const { return m_dir; }
    // What the server was sent ("POST /update ...", "GET /packages/x from N").
    std::vector<std::string> requests() const;

    // Builds <folder>/<name> (.tar.xz) from files (relative path -> content),
    // with an md5sum.list of them unless told not to (".sh" files are
    // executable); returns its MD5.
    std::string addPackage(const std::string& name, const std::map<std::string, std::string>& files,
                           bool withList = true);
    // The answer to "/update", and the one to "/download/feedback" (sent as
    // they stand: malformed or nested texts too).
    void setOffer(const std::string& json);
    void setFeedbackReply(const std::string& json);
    // {"endless": true}: both answers never end (the hang-up is logged as
    // "hung up <path>"); {"endless-package": true}: nor do packages ("hung
    // up <path> after <bytes>"); {"stall": "<path prefix>"}: the answers to
    // those paths send their head (a package also its first half) and then
    // nothing until the client hangs up ("stalled <path>", then "hung up
    // <path>").
    void setSettings(const std::string& json);
    // One offered package object for the offer.
    std::string packageJson(const std::string& version, const std::string& md5, const std::string& file,
                            const std::string& description = "fixes") const;

private:
    std::string m_dir;
    std::string m_ca;
    pid_t m_pid = -1;
    int m_port = 0;
};
