// Feeds arbitrary bytes to the text codec, once as Windows-1251 text and once as
// UTF-8, and checks the round trips every caller relies on: each Windows-1251 byte
// survives UTF-8 and QString, and a converted text converts back to itself.
#include "editor/core/text_codec.h"

#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // As Windows-1251: every byte maps, and the way back gives the same bytes.
    const std::string utf8 = zv::Cp1251ToUtf8(bytes);
    Require(zv::Utf8ToCp1251(utf8) == bytes);
    const QString text = zv::Cp1251ToQString(bytes);
    Require(zv::QStringToCp1251(text) == bytes);
    // Character references show as their letters; without one, QString and UTF-8 agree.
    if (bytes.find("&#") == std::string_view::npos)
        Require(text == QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));

    // As UTF-8: a letter Windows-1251 lacks becomes a reference (at most seven bytes
    // for a two-byte letter), and the text is stable once converted.
    const std::string cp1251 = zv::Utf8ToCp1251(bytes);
    Require(cp1251.size() <= bytes.size() * 4);
    Require(zv::Utf8ToCp1251(zv::Cp1251ToUtf8(cp1251)) == cp1251);
    // Well-formed input reads the same through Qt's decoder.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString decoded = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!decoder.hasError())
        Require(zv::QStringToCp1251(decoded) == cp1251);
    return 0;
}
