// The hidden file a video is made in until it is whole, beside its place:
// created by us, exclusively, under a name nobody can guess, so that a file
// or link planted in a shared folder is never written through; renamed over
// the video only once whole. A part file that a killed capture left is ours
// when we own it and the capture named in it is gone.
#pragma once

#include <cstdio>
#include <string>

// Makes ".NAME.PID-RANDOM.part" beside target, empty, as a regular file of ours.
bool make_part_file(const std::string& target, std::string* part, std::string* error);

// Removes the part files of target that earlier captures of ours left when
// they were killed; returns how many.
int remove_stale_parts(const std::string& target);

// Renames part over target; without overwrite, a target that appeared
// meanwhile is kept and the rename fails.
bool put_in_place(const std::string& part, const std::string& target, bool overwrite, std::string* error);

// Opens path for writing as a new file of ours ("wb"): whatever was there
// under that name, such as a part of a killed run or a planted link, is
// removed first, and a file or link that comes back meanwhile is refused.
std::FILE* create_own_file(const std::string& path);
