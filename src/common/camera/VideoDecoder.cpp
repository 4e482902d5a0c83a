// FFmpeg's send/receive decoding of one video stream (see VideoDecoder.h).
//
// The FFmpeg libraries are loaded when the first video is opened, not linked:
// with everything they bring along they are some ninety shared libraries,
// whose loading took a fifth of a CPU-second from every start of the program
// (and of every test process) although only the time-lapse player uses them.
#include "VideoDecoder.h"

#include <dlfcn.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/version.h>
#include <libavformat/avformat.h>
#include <libavformat/version.h>
#include <libavutil/imgutils.h>
#include <libavutil/version.h>
#include <libswscale/swscale.h>
#include <libswscale/version.h>
}

namespace {

// Each library by the name of the major version the headers describe, so
// that the calls below keep the layout they were compiled against.
#define ORVANE_SONAME(lib, major) "lib" lib ".so." AV_STRINGIFY(major)
const char* const kLibraries[] = {
    ORVANE_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),
    ORVANE_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
    ORVANE_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
    ORVANE_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR),
};
#undef ORVANE_SONAME

// The functions the decoder calls, each typed by its declaration in the headers.
#define ORVANE_FFMPEG_FUNCTIONS(F)                                                                                  \
    F(avformat_open_input) F(avformat_find_stream_info) F(avformat_close_input) F(av_dump_format)                   \
    F(av_read_frame) F(avcodec_find_decoder) F(avcodec_alloc_context3) F(avcodec_parameters_to_context)             \
    F(avcodec_open2) F(avcodec_free_context) F(avcodec_send_packet) F(avcodec_receive_frame) F(av_packet_alloc)     \
    F(av_packet_free) F(av_packet_unref) F(av_frame_alloc) F(av_frame_free) F(av_image_get_buffer_size)            \
    F(av_image_fill_arrays) F(av_malloc) F(av_freep) F(sws_getContext) F(sws_scale) F(sws_freeContext)

} // namespace

struct VideoLibraries {
#define ORVANE_POINTER(name) decltype(&::name) name = nullptr;
    ORVANE_FFMPEG_FUNCTIONS(ORVANE_POINTER)
#undef ORVANE_POINTER
    bool loaded = false;
};

namespace {

VideoLibraries load()
{
    VideoLibraries f;
    void* handles[sizeof kLibraries / sizeof kLibraries[0]] = {};
    for (size_t i = 0; i < sizeof kLibraries / sizeof kLibraries[0]; ++i)
        if (!(handles[i] = dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL)))
            return f;
    // A symbol is looked up in every library: each comes from one of them.
    const auto find = [&](const char* name) -> void* {
        for (void* h : handles)
            if (void* s = dlsym(h, name))
                return s;
        return nullptr;
    };
    bool all = true;
#define ORVANE_RESOLVE(name)                                                                                        \
    f.name = reinterpret_cast<decltype(f.name)>(find(#name));                                                       \
    all = all && f.name;
    ORVANE_FFMPEG_FUNCTIONS(ORVANE_RESOLVE)
#undef ORVANE_RESOLVE
    f.loaded = all;
    return f;
}

// Loaded once per process, by the first decoder that opens a file; the
// libraries stay for the rest of the process.
const VideoLibraries& videoLibraries()
{
    static const VideoLibraries f = load();
    return f;
}

} // namespace

VideoDecoder::~VideoDecoder() { close(); }

int VideoDecoder::fail(const char* why)
{
    m_error = why;
    close();
    return -1;
}

int VideoDecoder::open(const QString& path)
{
    close();
    m_error = "";
    if (!videoLibraries().loaded)
        return fail("Couldn't load the video libraries.");
    m_av = &videoLibraries();
    if (m_av->avformat_open_input(&m_format, path.toUtf8().constData(), nullptr, nullptr) != 0) {
        m_format = nullptr;
        return fail("Couldn't open input stream.");
    }
    if (m_av->avformat_find_stream_info(m_format, nullptr) < 0)
        return fail("Couldn't find stream information.");
    for (unsigned i = 0; i < m_format->nb_streams; ++i)
        if (m_format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            m_stream = int(i);
            break;
        }
    if (m_stream < 0)
        return fail("Didn't find a video stream.");
    const AVCodecParameters* par = m_format->streams[m_stream]->codecpar;
    const AVCodec* decoder = m_av->avcodec_find_decoder(par->codec_id);
    if (!decoder)
        return fail("Codec not found.");
    m_codec = m_av->avcodec_alloc_context3(decoder);
    if (!m_codec || m_av->avcodec_parameters_to_context(m_codec, par) < 0
        || m_av->avcodec_open2(m_codec, decoder, nullptr) < 0)
        return fail("Could not open codec.");
    if (m_codec->width <= 0 || m_codec->height <= 0)
        return fail("Could not open codec.");
    m_frame = m_av->av_frame_alloc();
    m_rgb = m_av->av_frame_alloc();
    m_packet = m_av->av_packet_alloc();
    const int size = m_av->av_image_get_buffer_size(AV_PIX_FMT_BGRA, m_codec->width, m_codec->height, 1);
    m_buffer = size > 0 ? static_cast<unsigned char*>(m_av->av_malloc(size_t(size))) : nullptr;
    if (!m_frame || !m_rgb || !m_packet || !m_buffer)
        return fail("Could not open codec.");
    m_av->av_image_fill_arrays(m_rgb->data, m_rgb->linesize, m_buffer, AV_PIX_FMT_BGRA, m_codec->width,
                               m_codec->height, 1);
    m_av->av_dump_format(m_format, 0, path.toUtf8().constData(), 0);
    m_sws = m_av->sws_getContext(m_codec->width, m_codec->height, m_codec->pix_fmt, m_codec->width,
                                 m_codec->height, AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!m_sws)
        return fail("Could not open codec.");
    m_draining = false;
    return 0;
}

int VideoDecoder::convert(QImage& frame)
{
    m_av->sws_scale(m_sws, m_frame->data, m_frame->linesize, 0, m_codec->height, m_rgb->data, m_rgb->linesize);
    frame = QImage(m_buffer, m_codec->width, m_codec->height, m_rgb->linesize[0], QImage::Format_RGB32).copy();
    return 1;
}

int VideoDecoder::next(QImage& frame)
{
    if (!m_codec)
        return -1;
    for (;;) {
        const int got = m_av->avcodec_receive_frame(m_codec, m_frame);
        if (got == 0)
            return convert(frame);
        if (got == AVERROR_EOF)
            return 0;
        if (got != AVERROR(EAGAIN))
            return -1;
        if (m_draining)
            return 0;
        // Needs input: the next packet of our stream, or the flush at the end.
        int read;
        while ((read = m_av->av_read_frame(m_format, m_packet)) >= 0 && m_packet->stream_index != m_stream)
            m_av->av_packet_unref(m_packet);
        if (read < 0) {
            m_draining = true;
            m_av->avcodec_send_packet(m_codec, nullptr);
            continue;
        }
        const int sent = m_av->avcodec_send_packet(m_codec, m_packet);
        m_av->av_packet_unref(m_packet);
        if (sent < 0 && sent != AVERROR(EAGAIN))
            return -1;
    }
}

int VideoDecoder::width() const { return m_codec ? m_codec->width : 0; }
int VideoDecoder::height() const { return m_codec ? m_codec->height : 0; }

void VideoDecoder::close()
{
    m_stream = -1;
    if (!m_av)
        return; // never opened: nothing was allocated
    if (m_sws)
        m_av->sws_freeContext(m_sws);
    m_sws = nullptr;
    m_av->av_frame_free(&m_frame);
    m_av->av_frame_free(&m_rgb);
    m_av->av_packet_free(&m_packet);
    m_av->av_freep(&m_buffer);
    m_av->avcodec_free_context(&m_codec);
    if (m_format)
        m_av->avformat_close_input(&m_format);
}
