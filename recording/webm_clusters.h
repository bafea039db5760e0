// How much of a WebM file that was never finished holds whole pictures. A
// recording's file is written cluster by cluster (a cluster is a stretch of
// about half a second of pictures and sound), and only a finished file gets
// its index; a file cut short by a crash or a power cut ends somewhere in a
// cluster, or in its headers. Only the file's outer structure is read (the
// size of each top-level part), never its pictures.
#pragma once

#include <cstdint>

// Where the last complete cluster of the open file fd ends, in bytes from its
// start; 0 when it holds none (or is no Matroska/WebM file at all).
std::uint64_t CompleteClustersEnd(int fd);
