// gzip and xz whole-file (de)compression in 4096-byte blocks.
#include "qmsdk/Compress.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <lzma.h>
#include <unistd.h>
#include <zlib.h>

#include "qmsdk/ErrorPrint.h"
#include "qmsdk/FileManager.h"

namespace qmsdk {

namespace {

// Size of every read and write block; runCoder keeps one input and one output buffer of this size
// on the stack.
const size_t kBlock = 4096;

// Unknown codes, including LZMA_OK and LZMA_STREAM_END, fall through to the generic text; callers
// pass only failure codes.
const char* lzmaText(lzma_ret code)
{
    switch (code) {
    case LZMA_MEM_ERROR: return "Memory allocation failed";
    case LZMA_MEMLIMIT_ERROR: return "Memory usage limit reached";
    case LZMA_FORMAT_ERROR: return "File format not recognized";
    case LZMA_OPTIONS_ERROR: return "Unsupported compression options";
    case LZMA_DATA_ERROR: return "File is corrupt";
    case LZMA_BUF_ERROR: return "Unexpected end of input";
    default: return "Internal error (bug)";
    }
}

// An unpacked file, made anew: whatever stands at its name (a link planted
// there, a leftover of an earlier run) is removed, not followed, and a file
// that appears there meanwhile makes the open fail.
FILE* createFresh(const std::string& target)
{
    // ENOENT only means nothing stood at the name yet; any other unlink failure, such as a
    // directory or a lacking permission, gives up before opening.
    if (unlink(target.c_str()) != 0 && errno != ENOENT)
        return nullptr;
    const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    FILE* out = fdopen(fd, "wb");
    // When fdopen fails, the descriptor and the just-made empty file are both removed, and errno
    // is put back so the caller's strerror reports the fdopen failure rather than that of close or
    // unlink.
    if (!out) {
        const int error = errno;
        close(fd);
        unlink(target.c_str());
        errno = error;
    }
    return out;
}

// Runs an initialised coder from one file into another; the target is made
// anew when fresh is set (else written over as fopen does), and a run that
// would write more than maxOutput bytes fails.
int runCoder(lzma_stream& strm, const std::string& source, const std::string& target, const char* what,
             bool fresh, uint64_t maxOutput)
{
    FILE* in = FileManager::openRegular(source, "rb");
    if (!in) {
        QMSDK_ERR("fopen (%s) error, %s\n", source.c_str(), strerror(errno));
        return -1;
    }
    // A failure here leaves the target untouched, since it returns before the unlink at the end.
    FILE* out = fresh ? createFresh(target) : fopen(target.c_str(), "wb");
    if (!out) {
        QMSDK_ERR("fopen (%s) error, %s\n", target.c_str(), strerror(errno));
        fclose(in);
        return -1;
    }
    uint8_t inbuf[kBlock];
    uint8_t outbuf[kBlock];
    lzma_action action = LZMA_RUN;
    strm.next_out = outbuf;
    strm.avail_out = sizeof outbuf;
    int result = -1;
    for (;;) {
        // Input is refilled only once the coder has used all of it. After end of file is seen, the
        // action stays LZMA_FINISH and no more reads are made, so the last short chunk is coded
        // with FINISH.
        if (strm.avail_in == 0 && action == LZMA_RUN) {
            strm.next_in = inbuf;
            strm.avail_in = fread(inbuf, 1, sizeof inbuf, in);
            if (ferror(in)) {
                QMSDK_ERR("%s: Error reading input file: %s\n", source.c_str(), strerror(errno));
                break;
            }
            if (feof(in))
                action = LZMA_FINISH;
        }
        lzma_ret ret = lzma_code(&strm, action);
        // total_out already counts this block, so an over-limit block is never written. With
        // maxOutput 10000, the third full block brings total_out to 12288, which fails with 8192
        // bytes on disk; the unlink below then removes them.
        if (strm.avail_out == 0 || ret == LZMA_STREAM_END) {
            size_t size = sizeof outbuf - strm.avail_out;
            if (strm.total_out > maxOutput) {
                QMSDK_ERR("%s: unpacks to more than %llu bytes\n", source.c_str(), (unsigned long long)maxOutput);
                break;
            }
            if (fwrite(outbuf, 1, size, out) != size) {
                QMSDK_ERR("Cannot write to target file: %s\n", strerror(errno));
                break;
            }
            strm.next_out = outbuf;
            strm.avail_out = sizeof outbuf;
        }
        // LZMA_STREAM_END is the only success. A truncated stream ends in LZMA_BUF_ERROR, and a
        // corrupt one in LZMA_DATA_ERROR, both failures.
        if (ret == LZMA_STREAM_END) {
            result = 0;
            break;
        }
        if (ret != LZMA_OK) {
            QMSDK_ERR("lzma_code %s error, %s\n", what, lzmaText(ret));
            break;
        }
    }
    fclose(in);
    // fclose can report a write error that buffering delayed; it changes the result only when the
    // coding itself succeeded.
    if (fclose(out) != 0 && result == 0) {
        QMSDK_ERR("fwrite (%s) error, %s\n", target.c_str(), strerror(errno));
        result = -1;
    }
    // Every failure removes the partial target, so no half-written output is left under the
    // target's name.
    if (result != 0)
        unlink(target.c_str());
    return result;
}

} // namespace

int CompressGz::compress(const std::string& source, const std::string& target)
{
    FILE* in = fopen(source.c_str(), "rb");
    if (!in) {
        QMSDK_ERR("fopen (%s) error, %s\n", source.c_str(), strerror(errno));
        return -1;
    }
    // gzopen with "wb" writes over an existing target.
    gzFile out = gzopen(target.c_str(), "wb");
    if (!out) {
        QMSDK_ERR("gzopen (%s) error, %s\n", target.c_str(), strerror(errno));
        fclose(in);
        return -1;
    }
    char block[kBlock];
    int result = 0;
    size_t got;
    while ((got = fread(block, 1, sizeof block, in)) > 0) {
        // gzwrite returns the count written, or 0 on error, so any shortfall fails.
        if (gzwrite(out, block, unsigned(got)) != int(got)) {
            result = -1;
            break;
        }
    }
    // fread returns 0 both at end of file and on error; ferror tells them apart.
    if (ferror(in))
        result = -1;
    fclose(in);
    // gzclose flushes the compressed tail and trailer, so its failure means an incomplete archive.
    if (gzclose(out) != Z_OK)
        result = -1;
    if (result != 0)
        unlink(target.c_str());
    return result;
}

int CompressGz::decompress(const std::string& source, const std::string& target)
{
    // Uses the library-wide cap kMaxUnpackedBytes from the header.
    return decompressCapped(source, target, kMaxUnpackedBytes);
}

int CompressGz::decompressCapped(const std::string& source, const std::string& target, uint64_t maxOutput)
{
    gzFile in = gzopen(source.c_str(), "rb");
    if (!in) {
        QMSDK_ERR("gzopen (%s) error, %s\n", source.c_str(), strerror(errno));
        return -1;
    }
    FILE* out = createFresh(target);
    if (!out) {
        QMSDK_ERR("fopen (%s) error, %s\n", target.c_str(), strerror(errno));
        gzclose(in);
        return -1;
    }
    char block[kBlock];
    int result = 0;
    int got;
    uint64_t total = 0;
    // gzread returns bytes read, 0 at end, or -1 on error. The total is checked before writing:
    // with a cap of 5000, the first 4096 bytes are written, and the second block brings the total
    // to 8192, which fails.
    while ((got = gzread(in, block, sizeof block)) > 0) {
        total += uint64_t(got);
        if (total > maxOutput) {
            QMSDK_ERR("%s: unpacks to more than %llu bytes\n", source.c_str(), (unsigned long long)maxOutput);
            result = -1;
            break;
        }
        if (fwrite(block, 1, size_t(got), out) != size_t(got)) {
            result = -1;
            break;
        }
    }
    // A truncated or corrupt stream ends with a read error, not end of data.
    if (got < 0)
        result = -1;
    gzclose(in);
    if (fclose(out) != 0)
        result = -1;
    if (result != 0)
        unlink(target.c_str());
    return result;
}

int CompressXz::compress(const std::string& source, const std::string& target)
{
    lzma_options_lzma options;
    // lzma_lzma_preset returns true on failure; preset 6 is the xz default level.
    if (lzma_lzma_preset(&options, 6)) {
        QMSDK_ERR("lzma_lzma_preset not support\n");
        return -1;
    }
    // The filter chain is terminated by LZMA_VLI_UNKNOWN.
    lzma_filter filters[] = {{LZMA_FILTER_LZMA2, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream strm = LZMA_STREAM_INIT;
    lzma_ret ret = lzma_stream_encoder(&strm, filters, LZMA_CHECK_CRC64);
    if (ret != LZMA_OK) {
        QMSDK_ERR("lzma_stream_encoder error, %s\n", lzmaText(ret));
        return -1;
    }
    // Not fresh and uncapped: compression output is written over the target as fopen does.
    int result = runCoder(strm, source, target, "compress", false, UINT64_MAX);
    // The coder's memory is freed whether runCoder succeeded or not.
    lzma_end(&strm);
    return result;
}

int CompressXz::decompress(const std::string& source, const std::string& target)
{
    return decompressCapped(source, target, kMaxUnpackedBytes);
}

int CompressXz::decompressCapped(const std::string& source, const std::string& target, uint64_t maxOutput)
{
    lzma_stream strm = LZMA_STREAM_INIT;
    // The stream's headers say how much memory the decoder takes (a
    // dictionary of gigabytes, say): beyond the limit it stops instead.
    lzma_ret ret = lzma_stream_decoder(&strm, kXzMemoryLimit, LZMA_CONCATENATED);
    if (ret != LZMA_OK) {
        QMSDK_ERR("%s\n", lzmaText(ret));
        return -1;
    }
    // With LZMA_CONCATENATED, several back-to-back .xz streams decode as one, and LZMA_STREAM_END
    // comes only after the FINISH action that runCoder sets at end of input.
    int result = runCoder(strm, source, target, "decompress", true, maxOutput);
    lzma_end(&strm);
    return result;
}

} // namespace qmsdk
