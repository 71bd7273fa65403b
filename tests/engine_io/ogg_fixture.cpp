/*
 * Encodes a generated signal into a complete Ogg Vorbis stream held in memory, so tests need no
 * sound files on disk. PCM goes through the Vorbis analysis state, comes back as packets, is
 * gathered into Ogg pages, and the pages are appended to the returned vector. The three header
 * packets have to enter the stream before any audio packet. An encoder setup that libvorbisenc
 * rejects gives an empty vector.
 */
#include "ogg_fixture.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>

namespace {

void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<uint8_t> oggEncode(int channels, int rate, int frames, bool silent) {
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.3f) != 0)
        return out;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing, unlike ogg_stream_pageout, emits pages that are not full yet. Vorbis needs the
    // audio to begin on a fresh page after the headers.
    while (ogg_stream_flush(&stream, &page))
        appendPage(out, page);

    const int chunk = 1024;
    int written = 0;
    bool ended = false;
    while (!ended) {
        // 2000 frames are fed as 1024, then 976; the next count is 0 and takes the other branch.
        int count = frames - written < chunk ? frames - written : chunk;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int i = 0; i < count; i++)
                for (int c = 0; c < channels; c++)
                    buffer[c][i] =
                        silent ? 0.0f : 0.5f * (float)sin(2.0 * M_PI * 440.0 * (written + i) / rate);
            vorbis_analysis_wrote(&dsp, count);
            written += count;
        } else {
            // Zero samples mark the end of the input. The encoder then flags its last packet, and
            // the page carrying that flag ends the outer loop.
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page))
                        ended = true;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    // The info goes last because the analysis state keeps a pointer to it.
    vorbis_info_clear(&info);
    return out;
}
