#pragma once

#include <array>

// The label fields of the billing and shipping options window: each field
// renames one field of the order form, beside the switch of the same index.
namespace merxly::site::rules {

struct LabelField {
    int index;              // the label's index in its table
    const char* designText; // what the field holds before the settings fill it
    int left;               // window coordinates
    int top;
    int width;
};

inline constexpr int kLabelFieldHeight = 18;

// The billing labels 1 to 19 in screen order: four columns, six rows; 18
// stands beside 9, and 19 alone in the last row, wider.
inline constexpr std::array<LabelField, 19> kBillingLabelFields = {{
    {1, "Name", 81, 57, 95},
    {2, "Address", 207, 57, 95},
    {3, "City", 344, 57, 95},
    {4, "State", 471, 57, 95},
    {5, "Zip", 81, 82, 95},
    {6, "Country", 207, 82, 95},
    {7, "Phone", 344, 82, 95},
    {8, "Fax", 471, 82, 95},
    {9, "Email", 81, 108, 95},
    {18, "Company", 207, 108, 95},
    {10, "Visa", 81, 133, 95},
    {11, "MasterCard", 207, 133, 95},
    {12, "American Express", 344, 133, 95},
    {13, "Discover", 471, 133, 95},
    {14, "Checks", 81, 159, 95},
    {15, "PO", 207, 159, 95},
    {16, "Cash", 344, 159, 95},
    {17, "Bank account", 471, 159, 95},
    {19, "Credit Card Password", 81, 185, 215},
}};

// The shipping labels 1 to 8: two rows of four.
inline constexpr std::array<LabelField, 8> kShippingLabelFields = {{
    {1, "Name", 81, 395, 95},
    {2, "Address", 207, 395, 95},
    {3, "City", 344, 395, 95},
    {4, "State", 471, 395, 95},
    {5, "Zip", 81, 419, 95},
    {6, "Country", 207, 419, 95},
    {7, "Phone", 344, 419, 95},
    {8, "Fax", 471, 419, 95},
}};

} // namespace merxly::site::rules
