// An LZMA decoder: a range decoder over adaptive bit probabilities, literals
// coded in the context of the byte before (and after a match, of the byte the
// match would have given), matches as a length and a distance or one of the
// last four distances. The whole output is the dictionary, so a distance is
// good as long as it stays inside what has been written.
#include "frame/base/lzma_decoder.h"
#include "frame/base/heap.h"

namespace {

typedef uint16_t Probability;

const int kModelBits = 11;
const uint32_t kModelTotal = 1u << kModelBits;
const int kMoveBits = 5;
const uint32_t kTopValue = 1u << 24;

const int kStates = 12;
const int kMaxPositionBits = 4;
const int kLowLengthBits = 3;
const int kMidLengthBits = 3;
const int kHighLengthBits = 8;
const int kLengthStates = 4;          // distance slots by length 2, 3, 4, 5+
const int kSlotBits = 6;
const int kFirstModelledSlot = 4;
const int kEndModelledSlot = 14;      // later slots: direct bits and 4 aligned
const int kFullDistances = 1 << (kEndModelledSlot >> 1);
const int kAlignBits = 4;
const uint32_t kMinMatch = 2;

struct RangeDecoder {
    const uint8_t* in;
    const uint8_t* end;
    uint32_t range;
    uint32_t code;
    bool overrun;  // a byte past the end was asked for
};

uint8_t NextByte(RangeDecoder* rc) {
    if (rc->in == rc->end) {
        rc->overrun = true;
        return 0;
    }
    return *rc->in++;
}

void Normalize(RangeDecoder* rc) {
    if (rc->range < kTopValue) {
        rc->range <<= 8;
        rc->code = rc->code << 8 | NextByte(rc);
    }
}

uint32_t DecodeBit(RangeDecoder* rc, Probability* p) {
    uint32_t bound = (rc->range >> kModelBits) * *p;
    uint32_t bit;
    if (rc->code < bound) {
        rc->range = bound;
        *p = static_cast<Probability>(*p + ((kModelTotal - *p) >> kMoveBits));
        bit = 0;
    } else {
        rc->range -= bound;
        rc->code -= bound;
        *p = static_cast<Probability>(*p - (*p >> kMoveBits));
        bit = 1;
    }
    Normalize(rc);
    return bit;
}

uint32_t DecodeDirectBits(RangeDecoder* rc, int count) {
    uint32_t result = 0;
    for (int i = 0; i < count; i++) {
        rc->range >>= 1;
        uint32_t bit = rc->code >= rc->range ? 1 : 0;
        if (bit)
            rc->code -= rc->range;
        result = result << 1 | bit;
        Normalize(rc);
    }
    return result;
}

// A symbol of count bits, most significant first, through a tree of
// probabilities at p[1] to p[2^count - 1].
uint32_t DecodeTree(RangeDecoder* rc, Probability* p, int count) {
    uint32_t m = 1;
    for (int i = 0; i < count; i++)
        m = m << 1 | DecodeBit(rc, p + m);
    return m - (1u << count);
}

// The same, least significant bit first.
uint32_t DecodeReverseTree(RangeDecoder* rc, Probability* p, int count) {
    uint32_t m = 1, symbol = 0;
    for (int i = 0; i < count; i++) {
        uint32_t bit = DecodeBit(rc, p + m);
        m = m << 1 | bit;
        symbol |= bit << i;
    }
    return symbol;
}

struct LengthModel {
    Probability choice;
    Probability choice2;
    Probability low[1 << kMaxPositionBits][1 << kLowLengthBits];
    Probability mid[1 << kMaxPositionBits][1 << kMidLengthBits];
    Probability high[1 << kHighLengthBits];
};

// A match length less kMinMatch: 0-7, 8-15 or 16-271.
uint32_t DecodeLength(RangeDecoder* rc, LengthModel* m, uint32_t positionState) {
    if (!DecodeBit(rc, &m->choice))
        return DecodeTree(rc, m->low[positionState], kLowLengthBits);
    if (!DecodeBit(rc, &m->choice2))
        return 8 + DecodeTree(rc, m->mid[positionState], kMidLengthBits);
    return 16 + DecodeTree(rc, m->high, kHighLengthBits);
}

struct Model {
    Probability isMatch[kStates << kMaxPositionBits];
    Probability isRep[kStates];
    Probability isRepG0[kStates];
    Probability isRepG1[kStates];
    Probability isRepG2[kStates];
    Probability isRep0Long[kStates << kMaxPositionBits];
    Probability slot[kLengthStates][1 << kSlotBits];
    Probability distance[1 + kFullDistances - kEndModelledSlot];
    Probability align[1 << kAlignBits];
    LengthModel length;
    LengthModel repLength;
};  // followed in its block by 0x300 probabilities per literal context

// A match distance less one; 0xFFFFFFFF is the end marker.
uint32_t DecodeDistance(RangeDecoder* rc, Model* m, uint32_t length) {
    uint32_t lengthState = length < kLengthStates - 1 ? length : kLengthStates - 1;
    uint32_t slot = DecodeTree(rc, m->slot[lengthState], kSlotBits);
    if (slot < kFirstModelledSlot)
        return slot;
    int directBits = static_cast<int>(slot >> 1) - 1;
    uint32_t distance = (2 | (slot & 1)) << directBits;
    if (slot < kEndModelledSlot)
        return distance + DecodeReverseTree(rc, m->distance + distance - slot, directBits);
    distance += DecodeDirectBits(rc, directBits - kAlignBits) << kAlignBits;
    return distance + DecodeReverseTree(rc, m->align, kAlignBits);
}

uint8_t DecodeLiteral(RangeDecoder* rc, Probability* p, bool afterMatch, uint8_t matchByte) {
    uint32_t symbol = 1;
    if (afterMatch) {
        // The byte the last distance would repeat guides the first bits,
        // until the literal's bits part from it.
        uint32_t match = matchByte;
        while (symbol < 0x100) {
            uint32_t matchBit = match >> 7 & 1;
            match <<= 1;
            uint32_t bit = DecodeBit(rc, p + ((1 + matchBit) << 8) + symbol);
            symbol = symbol << 1 | bit;
            if (bit != matchBit)
                break;
        }
    }
    while (symbol < 0x100)
        symbol = symbol << 1 | DecodeBit(rc, p + symbol);
    return static_cast<uint8_t>(symbol);
}

uint32_t AfterLiteral(uint32_t state) {
    return state < 4 ? 0 : state < 10 ? state - 3 : state - 6;
}

// Decodes into out until the end marker; false on any fault.
bool DecodeStream(RangeDecoder* rc, Model* m, Probability* literals, int lc, int lp, int pb, uint8_t* out,
                  uint32_t size) {
    uint32_t state = 0, rep0 = 0, rep1 = 0, rep2 = 0, rep3 = 0;
    uint32_t written = 0;
    const uint32_t positionMask = (1u << pb) - 1;
    const uint32_t literalMask = (1u << lp) - 1;
    for (;;) {
        if (rc->overrun)
            return false;
        uint32_t positionState = written & positionMask;
        if (!DecodeBit(rc, &m->isMatch[(state << kMaxPositionBits) + positionState])) {
            if (written == size)
                return false;
            uint8_t previous = written > 0 ? out[written - 1] : 0;
            uint32_t context = ((written & literalMask) << lc) + (previous >> (8 - lc));
            bool afterMatch = state >= 7;
            uint8_t matchByte = afterMatch ? out[written - rep0 - 1] : 0;
            out[written++] = DecodeLiteral(rc, literals + 0x300 * context, afterMatch, matchByte);
            state = AfterLiteral(state);
            continue;
        }
        uint32_t length;
        if (DecodeBit(rc, &m->isRep[state])) {
            if (written == 0)
                return false;
            if (!DecodeBit(rc, &m->isRepG0[state])) {
                if (!DecodeBit(rc, &m->isRep0Long[(state << kMaxPositionBits) + positionState])) {
                    if (written == size)
                        return false;
                    state = state < 7 ? 9 : 11;
                    out[written] = out[written - rep0 - 1];
                    written++;
                    continue;
                }
            } else {
                uint32_t distance;
                if (!DecodeBit(rc, &m->isRepG1[state])) {
                    distance = rep1;
                } else {
                    if (!DecodeBit(rc, &m->isRepG2[state])) {
                        distance = rep2;
                    } else {
                        distance = rep3;
                        rep3 = rep2;
                    }
                    rep2 = rep1;
                }
                rep1 = rep0;
                rep0 = distance;
            }
            length = DecodeLength(rc, &m->repLength, positionState);
            state = state < 7 ? 8 : 11;
        } else {
            rep3 = rep2;
            rep2 = rep1;
            rep1 = rep0;
            length = DecodeLength(rc, &m->length, positionState);
            state = state < 7 ? 7 : 10;
            rep0 = DecodeDistance(rc, m, length);
            if (rep0 == 0xFFFFFFFF)
                return written == size && !rc->overrun && rc->code == 0;
            if (rep0 >= written)
                return false;
        }
        length += kMinMatch;
        if (length > size - written)
            return false;
        for (uint32_t i = 0; i < length; i++, written++)
            out[written] = out[written - rep0 - 1];
    }
}

}  // namespace

bool DecodeLzma(const uint8_t* packed, uint32_t packedSize, uint8_t* out, uint32_t size) {
    // The properties byte: (pb * 5 + lp) * 9 + lc, as LZMA writes them. The
    // literal contexts are kept to 16 (lc + lp at most 4), so the model
    // stays under 28 KB.
    if (packedSize < 6 || packed[0] >= 9 * 5 * 5)
        return false;
    int lc = packed[0] % 9, lp = packed[0] / 9 % 5, pb = packed[0] / 45;
    if (lc + lp > 4)
        return false;
    RangeDecoder rc = {packed + 1, packed + packedSize, 0xFFFFFFFF, 0, false};
    if (NextByte(&rc) != 0)
        return false;
    for (int i = 0; i < 4; i++)
        rc.code = rc.code << 8 | NextByte(&rc);
    if (rc.code == rc.range)
        return false;

    uint32_t count = static_cast<uint32_t>(sizeof(Model) / sizeof(Probability)) + (0x300u << (lc + lp));
    Model* m = static_cast<Model*>(AllocateBlock(static_cast<int32_t>(count * sizeof(Probability))));
    Probability* p = reinterpret_cast<Probability*>(m);
    for (uint32_t i = 0; i < count; i++)
        p[i] = kModelTotal / 2;
    bool decoded = DecodeStream(&rc, m, reinterpret_cast<Probability*>(m + 1), lc, lp, pb, out, size) &&
                   rc.in == rc.end;
    FreeBlock(m);
    return decoded;
}
