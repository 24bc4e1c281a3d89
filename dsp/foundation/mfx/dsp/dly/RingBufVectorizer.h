#pragma once

#include <initializer_list>

namespace mfx
{
namespace dsp
{
namespace dly
{

// Cuts n samples of work at up to 16 positions of a ring buffer into pieces
// that never cross the ring's end:
//   for (v.start(n, { pos_a, pos_b }); v.is_rem_elt(); v.next()) { ... }
class RingBufVectorizer
{
public:
    static constexpr int MAX_NBR_POS = 16;

    explicit RingBufVectorizer(int ring_len);
    virtual ~RingBufVectorizer() = default;

    void start(int nbr_spl, std::initializer_list<int> pos_list);
    void start(int nbr_spl, const int pos_arr[], int nbr_pos);
    bool is_rem_elt() const { return _rem_len > 0; }
    void next();

    int get_curr_len() const { return _curr_len; }
    int get_curr_pos(int index) const { return _pos_arr[index]; }

private:
    void compute_curr_len();

    int _ring_len;
    int _pos_arr[MAX_NBR_POS] = {};
    int _rem_len = 0;
    int _curr_len = 0;
    int _nbr_pos = 0;
};

} // namespace dly
} // namespace dsp
} // namespace mfx
