// Decodes a time-lapse video frame by frame into BGRA pictures for the
// player screen. One conversion buffer serves the whole playback; each frame
// handed out is a copy, so the last picture stays valid after close().
#pragma once
#include <QImage>
#include <QString>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
struct VideoLibraries;

class VideoDecoder {
public:
    VideoDecoder() = default;
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // 0 when the file's first video stream is ready to decode; otherwise -1
    // and error() holds the log line of the step that failed.
    int open(const QString& path);
    // 1 with the next picture in `frame`, 0 at the end, -1 on a decode error.
    int next(QImage& frame);
    void close();
    const char* error() const { return m_error; }
    int width() const;
    int height() const;

private:
    int fail(const char* why);
    int convert(QImage& frame);

    const VideoLibraries* m_av = nullptr; // the libraries' calls, once a file was opened
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVFrame* m_frame = nullptr;
    AVFrame* m_rgb = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_sws = nullptr;
    unsigned char* m_buffer = nullptr;
    int m_stream = -1;
    bool m_draining = false;
    const char* m_error = "";
};
