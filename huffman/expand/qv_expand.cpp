// Qv_Expand: QvHuf expansion (its exports are added with the codec).
