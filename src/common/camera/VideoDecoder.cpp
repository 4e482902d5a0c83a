// FFmpeg's send/receive decoding of one video stream (see VideoDecoder.h).
#include "VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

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
    if (avformat_open_input(&m_format, path.toUtf8().constData(), nullptr, nullptr) != 0) {
        m_format = nullptr;
        return fail("Couldn't open input stream.");
    }
    if (avformat_find_stream_info(m_format, nullptr) < 0)
        return fail("Couldn't find stream information.");
    for (unsigned i = 0; i < m_format->nb_streams; ++i)
        if (m_format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            m_stream = int(i);
            break;
        }
    if (m_stream < 0)
        return fail("Didn't find a video stream.");
    const AVCodecParameters* par = m_format->streams[m_stream]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
    if (!decoder)
        return fail("Codec not found.");
    m_codec = avcodec_alloc_context3(decoder);
    if (!m_codec || avcodec_parameters_to_context(m_codec, par) < 0 || avcodec_open2(m_codec, decoder, nullptr) < 0)
        return fail("Could not open codec.");
    if (m_codec->width <= 0 || m_codec->height <= 0)
        return fail("Could not open codec.");
    m_frame = av_frame_alloc();
    m_rgb = av_frame_alloc();
    m_packet = av_packet_alloc();
    const int size = av_image_get_buffer_size(AV_PIX_FMT_BGRA, m_codec->width, m_codec->height, 1);
    m_buffer = size > 0 ? static_cast<unsigned char*>(av_malloc(size_t(size))) : nullptr;
    if (!m_frame || !m_rgb || !m_packet || !m_buffer)
        return fail("Could not open codec.");
    av_image_fill_arrays(m_rgb->data, m_rgb->linesize, m_buffer, AV_PIX_FMT_BGRA, m_codec->width, m_codec->height, 1);
    av_dump_format(m_format, 0, path.toUtf8().constData(), 0);
    m_sws = sws_getContext(m_codec->width, m_codec->height, m_codec->pix_fmt, m_codec->width, m_codec->height,
                           AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!m_sws)
        return fail("Could not open codec.");
    m_draining = false;
    return 0;
}

int VideoDecoder::convert(QImage& frame)
{
    sws_scale(m_sws, m_frame->data, m_frame->linesize, 0, m_codec->height, m_rgb->data, m_rgb->linesize);
    frame = QImage(m_buffer, m_codec->width, m_codec->height, m_rgb->linesize[0], QImage::Format_RGB32).copy();
    return 1;
}

int VideoDecoder::next(QImage& frame)
{
    if (!m_codec)
        return -1;
    for (;;) {
        const int got = avcodec_receive_frame(m_codec, m_frame);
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
        while ((read = av_read_frame(m_format, m_packet)) >= 0 && m_packet->stream_index != m_stream)
            av_packet_unref(m_packet);
        if (read < 0) {
            m_draining = true;
            avcodec_send_packet(m_codec, nullptr);
            continue;
        }
        const int sent = avcodec_send_packet(m_codec, m_packet);
        av_packet_unref(m_packet);
        if (sent < 0 && sent != AVERROR(EAGAIN))
            return -1;
    }
}

int VideoDecoder::width() const { return m_codec ? m_codec->width : 0; }
int VideoDecoder::height() const { return m_codec ? m_codec->height : 0; }

void VideoDecoder::close()
{
    if (m_sws)
        sws_freeContext(m_sws);
    m_sws = nullptr;
    av_frame_free(&m_frame);
    av_frame_free(&m_rgb);
    av_packet_free(&m_packet);
    av_freep(&m_buffer);
    avcodec_free_context(&m_codec);
    if (m_format)
        avformat_close_input(&m_format);
    m_stream = -1;
}
