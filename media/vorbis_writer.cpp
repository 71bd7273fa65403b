/*
 * Encodes interleaved floats into an in-memory Ogg Vorbis file by passing them through libvorbis's
 * analysis stages and packing the resulting packets into Ogg pages. The three header packets go
 * first, then the audio in chunks, then an end marker that releases what the encoder still holds.
 * Both lambdas share the one output vector, stream and page.
 */
#include "media/vorbis_writer.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

namespace {

// Every stream gets the same serial, so the same frames give the same bytes.
constexpr int VORBIS_STREAM_SERIAL = 0x7e4a11e;

} // namespace

std::vector<uint8_t> vorbisEncode(const std::vector<float>& frames, int channels, int rate, float quality) {
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // On refusal only the info has been set up, so it alone is cleared.
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, VORBIS_STREAM_SERIAL);
    auto pageWrite = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces out even part-filled pages, so the first audio packet begins on a fresh
    // page, as Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page))
        pageWrite(page);

    auto drain = [&]() {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    pageWrite(page);
            }
        }
    };
    // Whole frames only: 7 floats in stereo give 3 frames and the last float is dropped.
    const size_t total = frames.size() / (size_t)channels;
    const size_t chunk = 4096;
    for (size_t start = 0; start < total; start += chunk) {
        // 10000 frames go in as 4096, 4096 and 1808.
        size_t count = total - start < chunk ? total - start : chunk;
        float** buffer = vorbis_analysis_buffer(&dsp, (int)count);
        for (size_t i = 0; i < count; i++)
            for (int c = 0; c < channels; c++)
                buffer[c][i] = frames[(start + i) * (size_t)channels + (size_t)c];
        vorbis_analysis_wrote(&dsp, (int)count);
        drain();
    }
    // A count of zero marks the end of the input; the drain after it collects the final blocks.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page))
        pageWrite(page);
    // Torn down in reverse order of setup, as the block refers to the dsp state and that to the
    // info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
