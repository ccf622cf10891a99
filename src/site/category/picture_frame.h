#pragma once

#include <QString>

// A picture laid inside the eight frame pieces that each framed category
// holds in its "images" folder.
namespace merxly::site::category {

// The names of the pieces in the order they are copied: "tl", "t", "tr",
// "l", "r", "bl", "b", "br".
const QStringList& framePieces();
// The piece's file in frame set n of the application's "frames" folder
// ("f2_t.gif") and in the category's "images" folder ("FR_t.gif").
QString frameSourceName(int set, const QString& piece);
QString frameCopyName(const QString& piece);

// The framed picture: src relative to the category folder, w by h pixels,
// `thickness` the pieces' width; depth 1 puts "../" before every path; a
// non-empty link wraps the whole frame.
QString CreatePictureFrame(const QString& src, int w, int h, int depth, const QString& link,
                           int thickness);

} // namespace merxly::site::category
