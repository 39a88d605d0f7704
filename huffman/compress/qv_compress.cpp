// Qv_Compress: QvHuf compression (its exports are added with the codec).
