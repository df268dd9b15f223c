# Makes the bad files of the bad-input test, each from the good file it
# stands in for. Sourced by tests/e2e/bad_input_test.sh.
#   make_bad_file KIND GOOD TARGET
# Kinds: missing, empty, truncated (the first half of the good file), garbage
# (text where the picture or music should be, at the good file's size), huge
# (a well-formed header that claims an enormous picture or tag, then little).

bad_kinds=(missing empty truncated garbage huge)

# Bytes from hex pairs: bytes 42 4d -> "BM".
hex_bytes() {
  local pair
  for pair in "$@"; do printf "\\x$pair"; done
}

# A 32-bit value as four hex pairs, little or big end first.
le32() { printf '%02x %02x %02x %02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
be32() { printf '%02x %02x %02x %02x' $(($1 >> 24 & 255)) $(($1 >> 16 & 255)) $(($1 >> 8 & 255)) $(($1 & 255)); }

# The CRC-32 of stdin, as four hex pairs most significant first. gzip ends its
# output with the CRC-32 of what it read, least significant byte first.
crc32_be() {
  gzip -c | tail -c 8 | head -c 4 | od -An -tx1 | awk '{ print $4, $3, $2, $1 }'
}

# A PNG chunk: length, type, data, CRC of type and data.
png_chunk() {
  local type=$1 data_hex=$2 length
  length=$(($(wc -w <<<"$data_hex")))
  hex_bytes $(be32 "$length")
  printf "%s" "$type"
  hex_bytes $data_hex
  hex_bytes $({ printf '%s' "$type"; hex_bytes $data_hex; } | crc32_be)
}

# A BMP whose header claims 1,000,000 x 1,000,000 pixels of 24 bits (the
# product of the sides and three bytes overflows 32 bits), then 64 bytes.
huge_bmp() {
  local side=1000000
  hex_bytes 42 4d $(le32 $((54 + 64))) 00 00 00 00 $(le32 54)
  hex_bytes $(le32 40) $(le32 $side) $(le32 $side) 01 00 18 00 $(le32 0) $(le32 0) \
    $(le32 2835) $(le32 2835) $(le32 0) $(le32 0)
  head -c 64 /dev/zero
}

# A PNG whose IHDR (with a right CRC) claims 100,000 x 100,000 RGB pixels,
# inside libpng's own limit, then an IDAT of a few bytes and IEND.
huge_png() {
  hex_bytes 89 50 4e 47 0d 0a 1a 0a
  png_chunk IHDR "$(be32 100000) $(be32 100000) 08 02 00 00 00"
  png_chunk IDAT "78 9c 63 60 00 00 00 02 00 01"
  png_chunk IEND ""
}

# An MP3 that opens with an ID3v2 tag claiming the largest size it can
# (28 bits, about 256 MB), with 1 kB after it.
huge_mp3() {
  hex_bytes 49 44 33 04 00 00 7f 7f 7f 7f
  head -c 1024 /dev/zero
}

make_bad_file() {
  local kind=$1 good=$2 target=$3 size
  rm -f "$target"
  case $kind in
    missing) ;;
    empty) : >"$target" ;;
    truncated)
      size=$(stat -L -c %s "$good")
      head -c $((size / 2)) "$good" >"$target"
      ;;
    garbage)
      size=$(stat -L -c %s "$good")
      head -c "$size" < <(yes "this is not what the name says") >"$target"
      ;;
    huge)
      case $target in
        *.bmp) huge_bmp >"$target" ;;
        *.png) huge_png >"$target" ;;
        *.mp3) huge_mp3 >"$target" ;;
      esac
      ;;
    *) echo "make_bad_file: no kind $kind" >&2; return 1 ;;
  esac
}
